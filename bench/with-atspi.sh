#!/usr/bin/env bash
# Runs the click benchmarks on a private X server (Xvfb) with Qt's AT-SPI accessibility bridge on, so
# every change a click makes is also announced on the accessibility bus, as when a screen reader runs.
# Usage: bench/with-atspi.sh [BUILD-DIR] [BENCHMARK FLAGS...]   (needs at-spi2-core)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$(dirname "$here")/build/default"
if [ $# -gt 0 ] && [ -d "$1" ]; then
    build=$(realpath "$1")
    shift
fi

if [ -z "${TABULO_ATSPI_INNER:-}" ]; then
    export TABULO_ATSPI_INNER=1
    exec "$(dirname "$here")/tests/e2e/run-under-xvfb.sh" "$0" "$build" "$@"
fi

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Qt joins the accessibility bus only once it is running; asking for its address starts it.
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    { echo "no accessibility bus (install at-spi2-core)" >&2; exit 1; }
"$build/bench/tabulo_bench" "$@"
