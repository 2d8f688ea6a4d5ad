#!/usr/bin/env bash
# Takes a screenshot of a built program's window on a private X server, after clicking the buttons named.
# Usage: scripts/screenshot.sh PROGRAM CAPTION OUT.png [SCALE] [X,Y ...]
#   X,Y are click points in logical pixels of the client area.
set -euo pipefail
program=$1 caption=$2 out=$3 scale=${4:-1}
shift 4 || shift $#
here=$(cd "$(dirname "$0")" && pwd)
check=$(mktemp --suffix=.sh) log=$(mktemp)
trap 'rm -f "$check" "$log"' EXIT
cat > "$check" <<'CHECK'
set -euo pipefail
source "$(dirname "$HELPERS")/x11-helpers.sh"
start_program "$PROGRAM" "$CAPTION"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true; rm -f "${OUT%.png}.before.png" "${OUT%.png}.previous.png"' EXIT
grab_settled "${OUT%.png}.before.png"
for point in $POINTS; do
    x=${point%,*} y=${point#*,}
    # Click and move off in one go, so the picture shows no button under the pointer; then wait
    # for the window to show what the click did before the next one.
    xdotool mousemove --window "$WINDOW_ID" "$(awk "BEGIN{print int($x*$SCALE)}")" "$(awk "BEGIN{print int($y*$SCALE)}")" \
        click 1 mousemove 0 0
    grab_changed "${OUT%.png}.before.png" "$OUT" "the click at $point changed nothing"
    mv "$OUT" "${OUT%.png}.before.png"
done
grab_settled "$OUT"
CHECK
export HELPERS="$here/../tests/e2e/x11-helpers.sh" PROGRAM=$(realpath "$program") CAPTION=$caption OUT=$(realpath -m "$out") SCALE=$scale POINTS="$*"
export QT_SCALE_FACTOR=$scale
# What the X server's session says on the way (the program, the desktop portal and the services it
# starts, the bus itself) matters only when the picture could not be taken.
"$here/../tests/e2e/run-under-xvfb.sh" "$check" 2>"$log" || { status=$?; cat "$log" >&2; exit "$status"; }
