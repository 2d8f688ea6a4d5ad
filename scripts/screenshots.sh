#!/usr/bin/env bash
# Makes the screenshots in docs/screenshots/ from the real programs on a private X server: each
# program after the clicks that fill its window, at screen scale 1 (<Program>.png) and 2
# (<Program>@2x.png). Programs that are not built are left out.
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
out=$here/../docs/screenshots
mkdir -p "$out"
# Room for the largest window at scale 2.
export TABULO_XVFB_SCREEN=2560x2048x24

mapfile -t rows < <(grep -v '^#' "$here/fill-clicks.txt")
for row in "${rows[@]}"; do
    IFS='|' read -r program caption clicks <<<"$row"
    program=$(echo $program) caption=$(echo $caption)
    binary=$build/$program/$program
    if [ ! -x "$binary" ]; then
        echo "$program: not built, skipped"
        continue
    fi
    for scale in 1 2; do
        suffix=$([ "$scale" = 1 ] && echo "" || echo "@${scale}x")
        # shellcheck disable=SC2086 # the click points are separate arguments
        "$here/screenshot.sh" "$binary" "$caption" "$out/$program$suffix.png" "$scale" $clicks
        echo "$program at scale $scale: $(identify -format '%wx%h' "$out/$program$suffix.png") -> docs/screenshots/$program$suffix.png"
    done
done
