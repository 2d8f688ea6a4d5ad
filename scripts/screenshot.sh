#!/usr/bin/env bash
# Takes a screenshot of a built program's window on a private X server, after clicking the buttons named.
# Usage: scripts/screenshot.sh PROGRAM CAPTION OUT.png [SCALE] [X,Y ...]
#   X,Y are click points in logical pixels of the client area.
set -euo pipefail
program=$1 caption=$2 out=$3 scale=${4:-1}
shift 4 || shift $#
here=$(cd "$(dirname "$0")" && pwd)
cat > /tmp/screenshot-check.$$ <<'CHECK'
set -euo pipefail
source "$(dirname "$HELPERS")/x11-helpers.sh"
start_program "$PROGRAM" "$CAPTION"
sleep 0.3
for point in $POINTS; do
    x=${point%,*} y=${point#*,}
    xdotool mousemove --window "$WINDOW_ID" "$(awk "BEGIN{print int($x*$SCALE)}")" "$(awk "BEGIN{print int($y*$SCALE)}")" click 1
    sleep 0.2
done
xdotool mousemove 0 0
sleep 0.3
import -window "$WINDOW_ID" "$OUT"
kill "$PROGRAM_PID"
CHECK
export HELPERS="$here/../tests/e2e/x11-helpers.sh" PROGRAM=$(realpath "$program") CAPTION=$caption OUT=$(realpath -m "$out") SCALE=$scale POINTS="$*"
export QT_SCALE_FACTOR=$scale
"$here/../tests/e2e/run-under-xvfb.sh" /tmp/screenshot-check.$$
rm -f /tmp/screenshot-check.$$
