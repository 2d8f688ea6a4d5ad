#!/usr/bin/env bash
# Tabulo1 natively on Wayland, on mutter nested in the private X server (which passes xdotool's
# input on): Generate, Duplicate, Search with an empty box through its two dialogs to the result,
# then the title bar's maximise button (which must not draw even one frame at the maximised size) and
# a drag on the window's corner, which must leave the frame as it was, and Exit. Dialog titles and parents are read from the program's protocol stream.
# Usage: wayland-clicks.sh TABULO1   (inside run-under-xvfb.sh, with a 1024x768 screen)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11-helpers.sh"
program=$1

scratch=$(mktemp -d)
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mutter_pid= PROGRAM_PID=
cleanup() {
    for pid in $PROGRAM_PID $mutter_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Mutter's nested mode runs it as a window of an X server; releases that dropped it cannot serve here.
mutter --help 2>&1 | grep -q -- '--nested' || { echo "skipped: this mutter has no nested mode"; exit 77; }
socket=tabulo-mutter
MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland --no-x11 --wayland-display="$socket" \
    >"$scratch/mutter.log" 2>&1 &
mutter_pid=$!
for _ in $(seq 1 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "mutter did not start: $(tail -n 3 "$scratch/mutter.log")"

log=$scratch/protocol
# Under AddressSanitizer, Qt 6.4's Wayland plugin leaves protocol objects (activation tokens,
# callbacks) unfreed at exit; leaks of our own code are looked for on X11 and offscreen.
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" 2>"$log" &
PROGRAM_PID=$!

# wait_for PATTERN: until the program's protocol stream shows it (10 s at most). The stream names
# objects xdg_toplevel@15 up to libwayland 1.22 (Debian 12) and xdg_toplevel#15 from 1.23 (Debian 13).
wait_for() {
    for _ in $(seq 1 200); do
        grep -q -- "$1" "$log" && return 0
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "Tabulo1 ended: $(grep -v '^\[' "$log" | tail -n 3)"
        sleep 0.05
    done
    fail "no '$1' from Tabulo1"
}
shot() { import -window root "$scratch/$1.png"; }
# The client area: the window's own background, the most common colour on mutter's gradient.
client_rect() {
    shot client
    python3 "$here/picture.py" "$scratch/client.png" rect "$(python3 "$here/picture.py" "$scratch/client.png" common)"
}
wait_client() {
    local rect previous=
    for _ in $(seq 1 40); do
        rect=$(client_rect)
        [ "$rect" = "$previous" ] && [ "$rect" != none ] && { echo "$rect"; return 0; }
        previous=$rect
        sleep 0.1
    done
    fail "the window did not settle on screen"
}
# click L T W H: the centre of a layout rectangle (twips) inside the client area.
click() { xdotool mousemove $((cx + ($1 + $3 / 2) / 15)) $((cy + ($2 + $4 / 2) / 15)) click 1; }

wait_for "set_app_id(\"org.tabulo.tabulo1\")"
main=$(sed -n 's/.*-> \(xdg_toplevel[@#][0-9]*\)\.set_title("Tabulo 1").*/\1/p' "$log" | head -n 1)
[ -n "$main" ] || fail "no toplevel titled 'Tabulo 1'"
read -r cx cy cw ch < <(wait_client)
[ "${cw}x$ch" = 371x349 ] || fail "client area ${cw}x$ch on mutter, not 371x349"

click 2040 240 1455 495   # cmdGenerate
click 2040 1320 1455 615  # cmdDuplicate
shot before
click 1320 3720 1215 495  # cmdSearch, with the search box empty
for title in "Missing Data" "Required Value"; do
    wait_for "set_title(\"$title\")"
    dialog=$(grep -o "xdg_toplevel[@#][0-9]*\.set_title(\"$title\")" "$log" | tail -n 1 | cut -d. -f1)
    grep -q -- "-> $dialog\.set_parent($main)" "$log" || fail "'$title' is not transient for the window"
    wait_for "$dialog\.configure("
    [ "$title" = "Missing Data" ] && xdotool key Return
done
xdotool type --delay 20 100
xdotool key Return
wait_for "xdg_toplevel[@#][0-9]*\.destroy()"
# Ink in lblSearchMsg, which was empty: the result of searching for 100 (the values are 0 to 99).
for _ in $(seq 1 40); do
    shot after
    label=$(python3 "$here/picture.py" "$scratch/after.png" colours $((cx + 88)) $((cy + 296)) 217 33)
    [ "$label" -gt 1 ] && break
    sleep 0.1
done
[ "$label" -gt 1 ] || fail "no result in lblSearchMsg after the search"

# Qt's title bar offers maximise on every window: pressing it must leave the frame as it was.
# Its buttons sit right of the title, 18 pixels wide: maximise is the second from the right.
before_maximise=$(wc -l <"$log")
xdotool mousemove $((cx + cw - 37)) $((cy - 15)) click 1
wait_for "unset_maximized()"
read -r mx my mw mh < <(wait_client)
# Nor show, even for one frame, the window at the compositor's maximised size: every buffer made
# from then on is no wider than the frame (the client and Qt's borders), none of the screen's width.
widest=$(tail -n +"$before_maximise" "$log" |
    sed -n 's/.*-> wl_shm_pool[@#][0-9]*\.create_buffer(new id wl_buffer[@#][0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1 \2/p' |
    sort -n | tail -n 1)
if [ -n "$widest" ] && [ "${widest% *}" -gt $((cw + 100)) ]; then
    fail "after maximise a frame of ${widest/ /x} pixels was drawn: the window flashed at the maximised size"
fi
[ "$mx $my ${mw}x$mh" = "$cx $cy ${cw}x$ch" ] || fail "after maximise the client is ${mw}x$mh at $mx,$my"
# A drag on the bottom-right corner asks the compositor to resize; min = max keeps the size.
xdotool mousemove $((cx + cw + 2)) $((cy + ch + 1)) mousedown 1 mousemove $((cx + cw + 80)) $((cy + ch + 60)) \
    mousemove $((cx + cw + 90)) $((cy + ch + 70)) mouseup 1
read -r rx ry rw rh < <(wait_client)
[ "${rw}x$rh" = "${cw}x$ch" ] || fail "a drag on the corner resized the client to ${rw}x$rh"

click 4800 4560 615 375   # cmdExit
for _ in $(seq 1 200); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.05
done
! kill -0 "$PROGRAM_PID" 2>/dev/null || fail "Tabulo1 did not end within 10 s of the click on Exit"
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=
[ "$status" -eq 0 ] || fail "exit status $status after Exit: $(grep -v '^\[' "$log" | grep -A4 'Direct leak' | head -n 60)"
echo "wayland-clicks: Tabulo1 on mutter, client ${cw}x$ch at $cx,$cy; Missing Data and Required Value" \
    "transient for the window, a result shown; maximise and a corner drag left the frame ${rw}x$rh"
