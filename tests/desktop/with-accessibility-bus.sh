#!/usr/bin/env bash
# Runs a command with the desktop accessibility bus up and Qt's bridge to it switched on.
# Usage: with-accessibility-bus.sh COMMAND [ARGS...]   (inside run-under-xvfb.sh's session bus)
set -euo pipefail
# Start the bus now, so Qt finds it at once rather than racing its activation.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb TABULO_EXPECT_ACCESSIBILITY=1
exec "$@"
