#!/usr/bin/env bash
# Runs one end-to-end check on a private X server with a session bus of its own, and cleans up both.
# Usage: run-under-xvfb.sh CHECK-SCRIPT PROGRAM [ARGS...]
set -euo pipefail

check=$1
shift

fdfile=$(mktemp)
# TABULO_XVFB_SCREEN lets screenshots at a high scale have room: WIDTHxHEIGHTxDEPTH.
# -noreset: by default the server resets whenever its last client leaves, dropping its resources
# (Xft.dpi) and refusing a program that connects meanwhile, e.g. after the accessibility bus
# launcher has set its root window property and left.
Xvfb -displayfd 3 -screen 0 "${TABULO_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fdfile" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$fdfile"' EXIT

for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
done
[ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$fdfile")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Not exec: the trap above must still end the X server when the check is done.
status=0
dbus-run-session -- bash "$check" "$@" 2> >(grep -v "Failed to set fd limit" >&2) || status=$?
exit "$status"
