# The Wine and display set-up that every script running the Windows program
# shares. Source it, then call the functions:
#
#   wine_use_prefix DIR     a 32-bit Wine prefix in DIR, made when missing
#   wine_start_display WxH  a virtual X display of that size, when there is
#                           no $DISPLAY (or always with FORCE=1)
#   wine_keep_server        one wineserver for every Wine program that follows
#   wine_reset_drive_c      drive C holds only what the prefix was made with
#   wine_cleanup            stops the wineserver and the display started here
#
# Displays are taken from :$VELKORIN_DISPLAY_BASE (default 200) up to
# :$VELKORIN_DISPLAY_LAST (default 99 above the first), the first free one.

export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_xvfb_pid=
wine_server_kept=

wine_need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; return 1; }
  done
}

# The list of what drive C of a new prefix holds, beside the prefix.
wine_system_entries() {
  echo "$WINEPREFIX/velkorin-system-entries"
}

wine_use_prefix() {
  export WINEPREFIX=$1
  wine_need_tools wine wineboot wineserver || return 1
  if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$(wine_system_entries)" ]; then
    return 0
  fi
  # A prefix is never removed here: it may hold an operator's drive C.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX" >&2
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  # Japanese in menus and message boxes on a Wine of another language: the
  # system fonts link to "MS UI Gothic", which IPA Gothic stands in for.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "MS UI Gothic" /d IPAPGothic /f \
    >/dev/null 2>&1
  # The caption buttons (the close button of a box) are letters of the
  # Marlett symbol font; Wine's own copy is installed in the prefix, so the
  # button shows a cross rather than the letter "r".
  local marlett=/usr/share/wine/fonts/marlett.ttf
  if [ -f "$marlett" ]; then
    cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
      /v "Marlett (TrueType)" /d marlett.ttf /f >/dev/null 2>&1
  else
    echo "warning: $marlett is missing (Debian package fonts-wine)" >&2
  fi
  wineserver -w
  # What drive C holds now is Wine's own, kept by wine_reset_drive_c.
  ls -A "$WINEPREFIX/drive_c" >"$(wine_system_entries)"
}

wine_start_display() {
  local size=${1:-1280x1024} n first last free=
  if [ -n "${DISPLAY:-}" ] && [ "${FORCE:-0}" != 1 ]; then
    return 0
  fi
  wine_need_tools Xvfb || return 1
  first=${VELKORIN_DISPLAY_BASE:-200}
  last=${VELKORIN_DISPLAY_LAST:-$((first + 99))}
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      free=$n
      break
    fi
  done
  [ -n "$free" ] || { echo "no free X display from :$first to :$last" >&2; return 1; }
  n=$free
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  wine_xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  return 1
}

wine_keep_server() {
  wineserver -p && wine_server_kept=1
}

wine_reset_drive_c() {
  local c=$WINEPREFIX/drive_c entry
  [ -d "$c" ] || return 1
  while IFS= read -r -d '' entry; do
    grep -qxF -- "$(basename "$entry")" "$(wine_system_entries)" || rm -rf -- "$entry"
  done < <(find "$c" -mindepth 1 -maxdepth 1 -print0)
}

wine_cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null
  fi
  if [ -n "$wine_xvfb_pid" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null
    wait "$wine_xvfb_pid" 2>/dev/null
    wine_xvfb_pid=
  fi
}
