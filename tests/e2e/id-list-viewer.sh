# Shared by the ID list viewers' end-to-end checks: caption, client size, a Display click through the
# mouse that puts lines into the list box, and Exit with status 0. The three windows share one shape.
# Usage (sourced): check_id_list_viewer PROGRAM CAPTION LIST-LEFT LIST-TOP LIST-WIDTH LIST-HEIGHT (twips)
source "$(dirname "${BASH_SOURCE[0]}")/x11-helpers.sh"

# list_pixels L T W H (twips): a checksum of what the window shows in that rectangle.
list_pixels() {
    import -window "$WINDOW_ID" -crop "$(($3 / 15))x$(($4 / 15))+$(($1 / 15))+$(($2 / 15))" rgb:- | md5sum
}

check_id_list_viewer() {
    local program=$1 caption=$2
    shift 2
    start_program "$program" "$caption"
    # A failed check must not leave the program behind.
    trap stop_program EXIT
    local size
    size=$(client_size "$WINDOW_ID")
    [ "$size" = "312x213" ] || fail "client area is $size, not 312x213"

    xdotool mousemove 0 0
    local settled
    settled=$(mktemp --suffix=.png)
    grab_settled "$settled"
    rm -f "$settled"
    local empty
    empty=$(list_pixels "$@")
    click_control 1680 480 1215 495   # cmdDisplay
    local shown=$empty
    for _ in $(seq 1 400); do
        shown=$(list_pixels "$@")
        [ "$shown" != "$empty" ] && break
        sleep 0.05
    done
    [ "$shown" != "$empty" ] || fail "Display put nothing into the list box"
    kill -0 "$PROGRAM_PID" || fail "the program ended after Display"

    click_control 3720 2640 735 495   # cmdExit
    wait_exit
    trap - EXIT
    echo "$(basename "$program"): window '$caption' $size, Display filled the list, Exit ended it with status 0"
}
