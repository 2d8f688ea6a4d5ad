#!/usr/bin/env bash
# Makes the screenshots in docs/screenshots/ from the real programs on a private X server: each
# program after the clicks that fill its window, at screen scale 1 (<Program>.png) and 2
# (<Program>@2x.png). A picture whose pixels did not change is left as it is (its bytes may differ
# from one encoding to the next). Programs that are not built are left out.
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
out=$here/../docs/screenshots
mkdir -p "$out"
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
# Room for the largest window at scale 2.
export TABULO_XVFB_SCREEN=2560x2048x24

mapfile -t programs < <(awk '/^[A-Za-z]/ {print $1}' "$here/../programs.txt")
for program in "${programs[@]}"; do
    binary=$build/$program/$program
    if [ ! -x "$binary" ]; then
        echo "$program: not built, skipped"
        continue
    fi
    # The caption and the centres of the buttons that fill the window, from the build's layouts.json.
    { read -r caption && read -r clicks; } < <("$here/fill-points.py" "$build/layouts.json" "$program")
    for scale in 1 2; do
        suffix=$([ "$scale" = 1 ] && echo "" || echo "@${scale}x")
        # shellcheck disable=SC2086 # the click points are separate arguments
        "$here/screenshot.sh" "$binary" "$caption" "$fresh/$program$suffix.png" "$scale" $clicks
        target=$out/$program$suffix.png
        size=$(identify -format '%wx%h' "$fresh/$program$suffix.png")
        # Same size and no pixel that differs: keep the file in the repository untouched.
        if [ -f "$target" ] && [ "$(identify -format '%wx%h' "$target")" = "$size" ] &&
            [ "$(compare -metric AE "$target" "$fresh/$program$suffix.png" null: 2>&1)" = 0 ]; then
            echo "$program at scale $scale: $size, pixels unchanged: docs/screenshots/$program$suffix.png kept"
        else
            mv "$fresh/$program$suffix.png" "$target"
            echo "$program at scale $scale: $size -> docs/screenshots/$program$suffix.png"
        fi
    done
done
