# Shared by the end-to-end checks: start a program, find its window, click a control, wait for it.
# A control is clicked at the centre of its place, as a person would with the mouse.

fail() { echo "FAIL: $*" >&2; exit 1; }

# window_of PID CAPTION: waits for the visible window of that caption that process PID made and
# prints its id. Qt sets _NET_WM_PID on its own windows (there is no window manager under Xvfb), so
# a window of an earlier instance that the X server has not destroyed yet is never taken.
window_of() {
    timeout 20 xdotool search --sync --all --onlyvisible --pid "$1" --name "^$2\$" | head -n 1
}

# stop_program: ends the program start_program started, if it still runs. Sourcing these helpers
# makes it the EXIT trap, so a check that fails midway leaves no program running; a script with an
# EXIT trap of its own calls it from there.
stop_program() {
    if [ -n "${PROGRAM_PID:-}" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill "$PROGRAM_PID" 2>/dev/null || true
        wait "$PROGRAM_PID" 2>/dev/null || true
    fi
}
trap stop_program EXIT

# start_program PROGRAM CAPTION: sets PROGRAM_PID and WINDOW_ID.
start_program() {
    "$1" &
    PROGRAM_PID=$!
    WINDOW_ID=$(window_of "$PROGRAM_PID" "$2")
    [ -n "$WINDOW_ID" ] || fail "process $PROGRAM_PID showed no visible window captioned '$2'"
}

# client_size WINDOW_ID: prints WIDTHxHEIGHT of the window's client area.
client_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# The hand-written table of windows: what the checks expect of each window and where they click.
WINDOWS_TABLE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../expected" && pwd)/windows.json

# table PROGRAM caption | table PROGRAM client | table PROGRAM place CONTROL: the window's caption,
# its client size as WxH, or a control's place as L T W H (logical pixels).
table() {
    /usr/bin/python3 - "$WINDOWS_TABLE" "$@" <<'PY' || fail "the table of windows has no $* "
import json, sys
path, program, what, *control = sys.argv[1:]
window = json.load(open(path))["windows"][program]
if what == "caption":
    print(window["caption"])
elif what == "client":
    print("%dx%d" % tuple(window["client"]))
else:
    print(*next(c["place"] for c in window["controls"] if c["name"] == control[0]))
PY
}

# click_named PROGRAM CONTROL: clicks the centre of the control's place in the table.
click_named() {
    local place
    place=$(table "$1" place "$2")
    # shellcheck disable=SC2086 # four numbers
    click_at $place
}

# click_at LEFT TOP WIDTH HEIGHT (logical pixels)
click_at() {
    xdotool mousemove --window "$WINDOW_ID" "$(($1 + $3 / 2))" "$(($2 + $4 / 2))" click 1
}

# grab FILE: what the program's window shows now.
grab() { import -window "$WINDOW_ID" "$1"; }
# same_pixels A B: the two pictures have no pixel that differs.
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# grab_settled FILE: waits until the window is painted (more than one colour: an unpainted window is
# flat) and holds still over three grabs in a row, then leaves the last grab in FILE.
grab_settled() {
    local previous=${1%.png}.previous.png alike=0
    grab "$previous"
    for _ in $(seq 1 400); do
        grab "$1"
        if same_pixels "$previous" "$1" && [ "$(convert "$1" -format %k info:)" -gt 1 ]; then
            alike=$((alike + 1))
            [ "$alike" -lt 2 ] || { rm -f "$previous"; return 0; }
        else
            alike=0
        fi
        mv "$1" "$previous"
        sleep 0.05
    done
    fail "the window did not settle within 20 s"
}

# grab_changed BEFORE FILE [WHY]: waits until the window shows something other than BEFORE and has
# settled; WHY is the failure to report if it never does.
grab_changed() {
    for _ in $(seq 1 400); do
        grab "$2"
        same_pixels "$1" "$2" || { grab_settled "$2"; return 0; }
        sleep 0.05
    done
    fail "${3:-the window did not change} within 20 s"
}

# wait_exit: waits up to 20 s for the program to end and checks its status is 0.
wait_exit() {
    for _ in $(seq 1 400); do
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            local status=0
            wait "$PROGRAM_PID" || status=$?
            [ "$status" -eq 0 ] || fail "exit status $status"
            return 0
        fi
        sleep 0.05
    done
    kill "$PROGRAM_PID" 2>/dev/null || true
    fail "the program did not end"
}
