#!/usr/bin/env bash
# Starts a program the way an X11 desktop at 100 %, 150 % and 200 % does: with the resource Xft.dpi
# at 96, 144 and 192. Checks that the client area is its logical size times the scale in device
# pixels, and that a click at the scaled centre of each filling button reaches it.
# Usage: xft-dpi-check.sh PROGRAM   (inside run-under-xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x11-helpers.sh"
name=$(basename "$1")
row=$(grep -v '^#' "$here/../../scripts/fill-clicks.txt" | awk -F'|' -v p="$name" '{k = $1; gsub(/ /, "", k)} k == p')
[ -n "$row" ] || fail "$name has no row in scripts/fill-clicks.txt"
IFS='|' read -r _ caption clicks <<<"$row"
caption=$(echo $caption)
shots=$(mktemp -d)

# run-under-xvfb.sh's server keeps its resources between programs (-noreset).
trap 'rm -rf "$shots"' EXIT

logical=
for dpi in 96 144 192; do
    xrdb -nocpp -merge <<<"Xft.dpi: $dpi"
    start_program "$1" "$caption"
    size=$(client_size "$WINDOW_ID")
    if [ -z "$logical" ]; then
        logical=$size
    else
        expected=$(awk -v s="$logical" -v d="$dpi" 'BEGIN {split(s, a, "x"); f = d / 96;
            printf "%dx%d", int(a[1] * f + 0.5), int(a[2] * f + 0.5)}')
        [ "$size" = "$expected" ] || fail "$name at Xft.dpi $dpi: client area $size, not $expected"
    fi
    sleep 0.3
    import -window "$WINDOW_ID" "$shots/before.png"
    for point in $clicks; do
        x=$(awk -v p="${point%,*}" -v d="$dpi" 'BEGIN {print int(p * d / 96)}')
        y=$(awk -v p="${point#*,}" -v d="$dpi" 'BEGIN {print int(p * d / 96)}')
        xdotool mousemove --window "$WINDOW_ID" "$x" "$y" click 1
    done
    xdotool mousemove 0 0
    sleep 0.3
    import -window "$WINDOW_ID" "$shots/after.png"
    changed=$(compare -metric AE "$shots/before.png" "$shots/after.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "$name at Xft.dpi $dpi: the clicks at $clicks changed nothing"
    echo "$name at Xft.dpi $dpi: client area $size device pixels; the filling clicks changed $changed pixels"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
done
