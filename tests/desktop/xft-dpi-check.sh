#!/usr/bin/env bash
# Starts a program the way an X11 desktop at 100 %, 150 % and 200 % does: with the resource Xft.dpi
# at 96, 144 and 192. Checks that the client area is its logical size times the scale in device
# pixels, and that a click at the scaled centre of each filling button reaches it.
# Usage: xft-dpi-check.sh PROGRAM   (inside run-under-xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x11-helpers.sh"
name=$(basename "$1")
# The caption and the filling buttons' centres, from the build's layouts.json (TABULO_LAYOUTS).
{ read -r caption && read -r clicks; } < <("$here/../../scripts/fill-points.py" "$TABULO_LAYOUTS" "$name") ||
    fail "$name: no caption and filling clicks in $TABULO_LAYOUTS"
shots=$(mktemp -d)

# run-under-xvfb.sh starts the server with -noreset, so the resource set here outlives each program.
trap 'stop_program; rm -rf "$shots"' EXIT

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
    grab_settled "$shots/before.png"
    for point in $clicks; do
        x=$(awk -v p="${point%,*}" -v d="$dpi" 'BEGIN {print int(p * d / 96)}')
        y=$(awk -v p="${point#*,}" -v d="$dpi" 'BEGIN {print int(p * d / 96)}')
        xdotool mousemove --window "$WINDOW_ID" "$x" "$y" click 1
    done
    xdotool mousemove 0 0
    # A click that misses its button changes nothing, and the wait for a change then fails.
    grab_changed "$shots/before.png" "$shots/after.png" "$name at Xft.dpi $dpi: the clicks at $clicks changed nothing"
    changed=$(compare -metric AE "$shots/before.png" "$shots/after.png" null: 2>&1 || true)
    echo "$name at Xft.dpi $dpi: client area $size device pixels; the filling clicks changed $changed pixels"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    rm -f "$shots"/*.png
done
