#!/usr/bin/env bash
# A program natively on Wayland, on a headless weston at output scale 1 and 2: what it asks of the
# compositor (read from its own protocol stream) and what the compositor shows of it (a screenshot).
# Checks the app id, a frame fixed at the client size (min = max), the buffer scale, and that the
# window on screen is its frame at the output scale with a client area of exactly the layout size.
# Usage: wayland-sizes.sh PROGRAM APP-ID WIDTHxHEIGHT
set -euo pipefail
program=$1 app_id=$2 size=$3
want_w=${size%x*} want_h=${size#*x}
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston_pid= program_pid=
cleanup() {
    for pid in $program_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# A plain background and no panel, so everything else on the screenshot is the window.
background=204060
cat >"$scratch/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff$background
panel-position=none
EOF

# wait_for FILE PATTERN: until the program's protocol stream shows it (10 s at most). The stream names
# objects wl_surface@13 up to libwayland 1.22 (Debian 12) and wl_surface#13 from 1.23 (Debian 13).
wait_for() {
    for _ in $(seq 1 200); do
        grep -q -- "$2" "$1" && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "$(basename "$program") ended: $(grep -v '^\[' "$1" | tail -n 3)"
        sleep 0.05
    done
    fail "no '$2' from $(basename "$program")"
}

command -v weston >/dev/null || { echo "skipped: no weston here"; exit 77; }
# Weston 10 (Debian 12) names the backend's module and has --use-pixman; later ones take names.
backend=(--backend=headless-backend.so --use-pixman)
weston --help 2>&1 | grep -q -- '--renderer' && backend=(--backend=headless --renderer=pixman)

for scale in 1 2; do
    socket=tabulo-$scale
    # --debug lets weston-screenshooter take the picture. Room for the widest window; weston
    # multiplies the size by the scale.
    weston "${backend[@]}" --debug --socket="$socket" --width=720 --height=560 \
        --scale="$scale" --config="$scratch/weston.ini" >"$scratch/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 1 200); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        sleep 0.05
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(tail -n 3 "$scratch/weston.log")"

    log=$scratch/protocol-$scale
    env -u DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client \
        "$program" 2>"$log" &
    program_pid=$!
    # The first frame is attached once the first configure is acknowledged.
    wait_for "$log" "ack_configure"
    wait_for "$log" "wl_surface[@#][0-9]*\.commit()"

    grep -q "set_app_id(\"$app_id\")" "$log" || fail "scale $scale: app id is not $app_id: $(grep set_app_id "$log")"
    min=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_min_size(\([0-9]*\), \([0-9]*\)).*/\1x\2/p' "$log" | head -n 1)
    max=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_max_size(\([0-9]*\), \([0-9]*\)).*/\1x\2/p' "$log" | head -n 1)
    grep -q "set_buffer_scale($scale)" "$log" || fail "scale $scale: the buffer scale is not $scale"
    read -r frame_w frame_h < <(sed -n 's/.*set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1 \2/p' "$log" | tail -n 1)
    # A fixed frame: min = max, the client size (Qt 6.4) or the whole frame with Qt's title bar.
    [ "$min" = "$max" ] && { [ "$min" = "$size" ] || [ "$min" = "${frame_w}x$frame_h" ]; } ||
        fail "scale $scale: min size $min, max size $max, not both $size (or the frame ${frame_w}x$frame_h)"

    # Wait for the picture to stop changing: two screenshots alike.
    previous=
    for _ in $(seq 1 20); do
        rm -f "$scratch"/shot/*.png
        mkdir -p "$scratch/shot"
        (cd "$scratch/shot" && WAYLAND_DISPLAY="$socket" weston-screenshooter >/dev/null 2>&1) || fail "no screenshot"
        # The box of everything that is not the background (a border of it first, so trim finds it).
        now=$(convert "$scratch"/shot/*.png -bordercolor "#$background" -border 1 -format '%@' info:)
        # Until the shell has drawn its background, the box is the whole screen.
        [ "$now" = "$previous" ] && [ "${now%%+*}" != "$((720 * scale))x$((560 * scale))" ] && break
        previous=$now
    done
    shown_w=${now%%x*} shown_h=${now#*x} shown_h=${shown_h%%+*}
    # Qt draws its own title bar and borders: the frame is the client and those, in logical pixels.
    [ "$shown_w" -eq $((frame_w * scale)) ] && [ "$shown_h" -eq $((frame_h * scale)) ] ||
        fail "scale $scale: the window shows as ${shown_w}x$shown_h device pixels, not its ${frame_w}x$frame_h frame × $scale"
    client_w=$((shown_w - (frame_w - want_w) * scale)) client_h=$((shown_h - (frame_h - want_h) * scale))
    [ "$client_w" -eq $((want_w * scale)) ] && [ "$client_h" -eq $((want_h * scale)) ] ||
        fail "scale $scale: client area ${client_w}x$client_h device pixels"
    echo "$(basename "$program") on Wayland at scale $scale: app id $app_id, min = max = $size," \
        "frame ${frame_w}x$frame_h, on screen ${shown_w}x$shown_h device pixels, client ${client_w}x$client_h"

    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    kill "$weston_pid"
    wait "$weston_pid" 2>/dev/null || true
    program_pid= weston_pid=
done
