#!/usr/bin/env bash
# Installs what is missing, builds, and starts one program: ./run.sh [Tabulo1|Rollcard1|...|Rollcard4]
# Only what building and running a program needs is installed; test.sh installs the test tools.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t programs < <(awk '/^[A-Za-z]/ {print $1}' programs.txt)
program=${1:-${programs[0]}}
case " ${programs[*]} " in
    *" $program "*) ;;
    *) echo "Unknown program '$program'. Choose one of: ${programs[*]}" >&2; exit 2 ;;
esac
scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run --target "$program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "$program is built (build/run/$program/$program), but there is no display to show its window on." >&2
    if command -v xvfb-run >/dev/null; then
        echo "Run it from a desktop session, or under a virtual X server: xvfb-run -a build/run/$program/$program" >&2
    else
        # The [run] packages hold no X server of their own: name the one package that gives one.
        echo "Run it from a desktop session, or under a virtual X server: install the package xvfb" >&2
        echo "(sudo apt install xvfb), then run: xvfb-run -a build/run/$program/$program" >&2
    fi
    exit 1
fi
exec "build/run/$program/$program"
