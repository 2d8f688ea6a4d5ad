# Shared by the ID list viewers' end-to-end checks: caption, client size, a Display click through the
# mouse that puts lines into the list box, and Exit with status 0. The three windows share one shape.
# Usage (sourced): check_id_list_viewer PROGRAM   (the program's binary; its window from the table)
source "$(dirname "${BASH_SOURCE[0]}")/x11-helpers.sh"

# list_pixels L T W H (logical pixels): a checksum of what the window shows in that rectangle.
list_pixels() {
    import -window "$WINDOW_ID" -crop "${3}x${4}+${1}+${2}" rgb:- | md5sum
}

check_id_list_viewer() {
    local program=$1 name caption expected list
    name=$(basename "$program")
    caption=$(table "$name" caption)
    expected=$(table "$name" client)
    read -r -a list < <(table "$name" place lstIDs)
    set -- "${list[@]}"
    start_program "$program" "$caption"
    local size
    size=$(client_size "$WINDOW_ID")
    [ "$size" = "$expected" ] || fail "client area is $size, not $expected"

    xdotool mousemove 0 0
    local settled
    settled=$(mktemp --suffix=.png)
    grab_settled "$settled"
    rm -f "$settled"
    local empty
    empty=$(list_pixels "$@")
    click_named "$name" cmdDisplay
    local shown=$empty
    for _ in $(seq 1 400); do
        shown=$(list_pixels "$@")
        [ "$shown" != "$empty" ] && break
        sleep 0.05
    done
    [ "$shown" != "$empty" ] || fail "Display put nothing into the list box"
    kill -0 "$PROGRAM_PID" || fail "the program ended after Display"

    click_named "$name" cmdExit
    wait_exit
    echo "$(basename "$program"): window '$caption' $size, Display filled the list, Exit ended it with status 0"
}
