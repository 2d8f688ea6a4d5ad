#!/usr/bin/env bash
# Starts a program with the desktop accessibility bus on and reads it through atspi-check.py.
# Usage: atspi-check.sh PROGRAM   (inside run-under-xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/x11-helpers.sh"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$1" &
PROGRAM_PID=$!
# The system's Python, which the Debian accessibility bindings are installed for.
/usr/bin/python3 "$here/atspi-check.py" "$(basename "$1")" "$PROGRAM_PID"
wait_exit
