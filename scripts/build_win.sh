# shellcheck shell=bash
# The one configuration of the Windows build in build/win that scripts/run,
# scripts/test, scripts/drive and scripts/package share: the mingw-w64 i686
# cross-compiler and the Release build type, with warnings as errors for
# scripts/test (and CI) only. Source it from the checkout's root, then call
#
#   win_configure ON   configures build/win with warnings as errors, unless
#                      it is configured so already (scripts/test)
#   win_configure      keeps build/win as it is configured, with warnings as
#                      errors or not; configures a new one without them
#   win_make [TARGET...]
#                      win_configure, then builds the targets (all without
#                      one); a build stopped by a warning made an error is
#                      configured without them and built again, so that a
#                      user's build never fails for a warning
#
# (Configuring an existing build again with the toolchain file makes CMake warn
# that the file was not used; a build configured otherwise would be rebuilt.)

win_build=build/win

win_configure() {
  local werror=${1:-} cache=$win_build/CMakeCache.txt
  if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" 2>/dev/null &&
    { [ -z "$werror" ] || grep -qx "VELKORIN_WERROR:BOOL=$werror" "$cache"; }; then
    return 0
  fi
  local toolchain=()
  [ -f "$cache" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake)
  cmake -S . -B "$win_build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVELKORIN_WERROR="${werror:-OFF}"
}

win_make() {
  local targets=() target output status=0
  for target in "$@"; do
    targets+=(--target "$target")
  done
  win_configure || return
  output=$(mktemp)
  cmake --build "$win_build" -j2 "${targets[@]}" >"$output" 2>&1 || status=$?
  cat "$output"
  if [ "$status" != 0 ] && grep -q 'warnings being treated as errors' "$output"; then
    echo "$win_build stopped at a warning made an error: building it again without warnings as errors"
    status=0
    { win_configure OFF && cmake --build "$win_build" -j2 "${targets[@]}"; } || status=$?
  fi
  rm -f "$output"
  return "$status"
}
