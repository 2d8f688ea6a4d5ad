#!/usr/bin/env bash
# Runs a command on a session bus of its own, and when it ends, ends whatever that bus started.
# A service started on demand (a desktop portal, the document store) can outlive its bus; it still
# holds the check's output open, so the test would wait for it until its time-out.
# Usage: with-session-bus.sh COMMAND [ARGS...]
set -euo pipefail

# Every process the bus starts inherits its environment, so a mark set for the bus alone finds them.
mark="TABULO_SESSION_BUS=$$.$RANDOM"
status=0
# An unprivileged bus cannot raise its file limit and says so at every start; that line is noise.
env "$mark" dbus-run-session -- "$@" 2> >(grep -v "Failed to set fd limit" >&2) || status=$?

marked() {
    grep -lxzF "$mark" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|' || true
}
left=$(marked)
if [ -n "$left" ]; then
    # shellcheck disable=SC2086  # one pid per word
    kill $left 2>/dev/null || true
    for _ in $(seq 1 20); do
        left=$(marked)
        [ -n "$left" ] || break
        sleep 0.05
    done
    # shellcheck disable=SC2086
    [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
fi
exit "$status"
