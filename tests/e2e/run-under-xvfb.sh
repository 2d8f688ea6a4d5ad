#!/usr/bin/env bash
# Runs one end-to-end check on a private X server with a session bus of its own, and cleans up both.
# Usage: run-under-xvfb.sh CHECK-SCRIPT PROGRAM [ARGS...]
set -euo pipefail

check=$1
shift

fdfile=$(mktemp)
xvfb_pid=
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$fdfile"' EXIT

# Xvfb picks a free display itself. A server on the same number that is just ending can still
# remove the new one's socket, so a display that takes no client is given up for a fresh one.
for attempt in 1 2 3; do
    : >"$fdfile"
    # TABULO_XVFB_SCREEN lets screenshots at a high scale have room: WIDTHxHEIGHTxDEPTH.
    # -noreset: by default the server resets whenever its last client leaves, which wipes the
    # resources a check has set (Xft.dpi) and refuses connections while it resets, between one
    # program and the next.
    Xvfb -displayfd 3 -screen 0 "${TABULO_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fdfile" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$fdfile")"
    xdpyinfo >/dev/null 2>&1 && break
    echo "Xvfb on $DISPLAY takes no client (attempt $attempt)" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    [ "$attempt" -lt 3 ] || exit 1
done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Not exec: the trap above must still end the X server when the check is done.
status=0
"$(dirname "$0")/with-session-bus.sh" bash "$check" "$@" || status=$?
exit "$status"
