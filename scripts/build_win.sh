# shellcheck shell=bash
# The one configuration of the Windows build in build/win that scripts/run,
# scripts/test, scripts/drive and scripts/package share: the mingw-w64 i686
# cross-compiler and the Release build type. Source it from the checkout's
# root, then call
#
#   win_configure     configures build/win, unless it is configured so already
#
# (Configuring an existing build again with the toolchain file makes CMake warn
# that the file was not used; a build configured otherwise would be rebuilt.)

win_build=build/win

win_configure() {
  if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$win_build/CMakeCache.txt" 2>/dev/null; then
    return 0
  fi
  cmake -S . -B "$win_build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
}
