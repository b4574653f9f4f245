# shellcheck shell=bash
# The ids of the registration window's controls, for the scripts that look at
# them, read from the one place that names them: window/control_ids.h.
# Source it, then call
#
#   control_id NAME [INDEX]   prints the id called NAME there; INDEX picks one
#                             of a list (day_boxes 0 to 2)

control_ids_header=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/window/control_ids.h

control_id() {
  local line values ids
  line=$(grep -E "^inline constexpr int $1(\[\])? = " "$control_ids_header") ||
    { echo "no control id $1 in $control_ids_header" >&2; return 1; }
  values=${line#*= }
  values=${values%;}
  values=${values//[\{\} ]/}
  IFS=, read -ra ids <<<"$values"
  [ -n "${ids[${2:-0}]:-}" ] || { echo "no control id $1 ${2:-}" >&2; return 1; }
  echo "${ids[${2:-0}]}"
}
