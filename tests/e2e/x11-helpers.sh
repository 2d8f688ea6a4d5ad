# Shared by the end-to-end checks: start a program, find its window, click a control, wait for it.
# A control is clicked at the centre of its layout rectangle (twips), as a person would with the mouse.

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_program PROGRAM CAPTION: sets PROGRAM_PID and WINDOW_ID. The window is this process's own:
# one of a program just ended can still be on the server, with the same caption.
start_program() {
    "$1" &
    PROGRAM_PID=$!
    WINDOW_ID=$(timeout 20 xdotool search --sync --onlyvisible --all --pid "$PROGRAM_PID" --name "^$2\$" | head -n 1) ||
        fail "no visible window captioned '$2'"
}

# client_size WINDOW_ID: prints WIDTHxHEIGHT of the window's client area.
client_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# click_control LEFT TOP WIDTH HEIGHT (twips)
click_control() {
    local x=$((($1 + $3 / 2) / 15)) y=$((($2 + $4 / 2) / 15))
    xdotool mousemove --window "$WINDOW_ID" "$x" "$y" click 1
}

# wait_exit: waits up to 10 s for the program to end and checks its status is 0.
wait_exit() {
    for _ in $(seq 1 200); do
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
