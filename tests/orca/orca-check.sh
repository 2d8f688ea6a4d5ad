#!/usr/bin/env bash
# Runs Orca against one real program: the accessibility bus switched on, openbox as the window
# manager Orca needs for focus, then orca-check.py drives the program and reads what Orca says.
# Usage: orca-check.sh PROGRAM   (inside run-under-xvfb.sh, which gives the X server and session bus)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Starting the bus by asking for it, then telling every toolkit that a screen reader is running.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

# Openbox says it manages the screen by setting _NET_SUPPORTING_WM_CHECK on the root window. Under
# load it has been seen to fail its first connection to a display that works ("Failed to open the
# display"), so one that ends at once is started again.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for attempt in 1 2 3; do
    HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq 1 400); do
        wm_up && break
        kill -0 "$openbox_pid" 2>/dev/null || break
        sleep 0.05
    done
    wm_up && break
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
    echo "openbox did not start on $DISPLAY (attempt $attempt):" >&2
    cat "$work/openbox.log" >&2
    [ "$attempt" -lt 3 ] || { echo "FAIL: no window manager" >&2; exit 1; }
done
pids+=("$openbox_pid")

# Orca reads at the machine's pace: under heavy load it has been seen to miss, once, a step it reads
# on every other run. So a check fails when a second run, in a fresh folder, fails too (a real fault
# fails both); the words of both runs are shown. 77 is a check that does not apply here.
status=0
/usr/bin/python3 "$here/orca-check.py" "$1" "$work" || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "orca-check: the first run failed (status $status); running it once more in a fresh folder" >&2
    again=$(mktemp -d -p "$work")
    status=0
    /usr/bin/python3 "$here/orca-check.py" "$1" "$again" || status=$?
fi
exit "$status"
