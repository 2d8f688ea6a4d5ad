#!/usr/bin/env bash
# Takes a picture of a built program with its arrays shown (PROGRAM --arrays) on a private X server:
# both windows, after the steps given.
# Usage: scripts/arrays-screenshot.sh PROGRAM CAPTION OUT.png [SCALE] [STEP ...]
#   STEP: click:X,Y (logical pixels of the program's client area), type:TEXT (into the focused
#   control), key:KEYS (xdotool key names, into the arrays window, e.g. alt+b)
set -euo pipefail
program=$1 caption=$2 out=$3 scale=${4:-1}
shift 4 || shift $#
here=$(cd "$(dirname "$0")" && pwd)
check=$(mktemp --suffix=.sh) log=$(mktemp)
trap 'rm -f "$check" "$log"' EXIT
cat > "$check" <<'CHECK'
set -euo pipefail
source "$(dirname "$HELPERS")/x11-helpers.sh"
"$PROGRAM" --arrays &
PROGRAM_PID=$!
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT
WINDOW_ID=$(window_of "$PROGRAM_PID" "$CAPTION")
VIEW_ID=$(window_of "$PROGRAM_PID" "$CAPTION: arrays")
[ -n "$WINDOW_ID" ] && [ -n "$VIEW_ID" ] || fail "no program window and arrays window"
sleep 0.5
for step in "$@"; do
    case $step in
    click:*) point=${step#click:}; x=${point%,*} y=${point#*,}
        xdotool mousemove --window "$WINDOW_ID" "$(awk "BEGIN{print int($x*$SCALE)}")" "$(awk "BEGIN{print int($y*$SCALE)}")" \
            click 1 mousemove 0 0 ;;
    type:*) xdotool type --delay 20 "${step#type:}" ;;
    key:*) xdotool windowfocus --sync "$VIEW_ID" key ${step#key:} ;;
    esac
    sleep 0.4
done
xdotool mousemove 0 0
sleep 0.3
# Both windows, cut from the screen: from the program's top-left to the arrays window's bottom-right.
eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"; x0=$X y0=$Y
eval "$(xdotool getwindowgeometry --shell "$VIEW_ID")"; x1=$((X + WIDTH)) y1=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"; [ $((Y + HEIGHT)) -gt "$y1" ] && y1=$((Y + HEIGHT))
import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$OUT"
CHECK
export HELPERS="$here/../tests/e2e/x11-helpers.sh" PROGRAM=$(realpath "$program") CAPTION=$caption OUT=$(realpath -m "$out") SCALE=$scale
export QT_SCALE_FACTOR=$scale
# What the X server's session says on the way (the program, the desktop portal and the services it
# starts, the bus itself) matters only when the picture could not be taken.
"$here/../tests/e2e/run-under-xvfb.sh" "$check" "$@" 2>"$log" || { status=$?; cat "$log" >&2; exit "$status"; }
