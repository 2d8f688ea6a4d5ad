# Ends a program every way a person can, each on a fresh start, and checks that it ends with status 0:
# Exit and closing the window, after its first command, after a search result and after a reported
# error. While the error's message box is open, Exit and closing the window do nothing.
# Usage: ending_e2e.sh PROGRAM CAPTION exit=L,T,W,H first=L,T,W,H [search=L,T,W,H box=L,T,W,H]
#   (logical pixels of Exit, the first command, and the search button and box, from the table of windows)
set -euo pipefail
source "$(dirname "$0")/x11-helpers.sh"

program=$1 caption=$2
shift 2
declare -A rect
for arg in "$@"; do rect[${arg%%=*}]=${arg#*=}; done

click() {
    local l t w h
    IFS=, read -r l t w h <<<"${rect[$1]}"
    click_at "$l" "$t" "$w" "$h"
}
close_window() { "$X11_CLOSE" "$WINDOW_ID" || fail "could not send WM_DELETE_WINDOW"; }
# Events are handled in order, so a short settle is only needed before checking that nothing happened;
# every wait for something to happen waits for that thing itself.
settle() { sleep 0.3; }
still_running() {
    settle
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$1"
}
# Only this instance's dialogs count: an earlier one's may not be destroyed yet.
dialog_open() { xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^$1\$" >/dev/null 2>&1; }
type_search() {
    click box
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
}

# A valid search: its result is shown in the label, and no dialog opens.
search_result() {
    type_search 42
    click search
    settle
    for title in "Missing Data" "Required Value" "Run-time error"; do
        ! dialog_open "$title" || fail "a search for 42 opened '$title'"
    done
}

# Bad text: the message box opens; while it is open Exit and closing do nothing; OK dismisses it.
error_dismissed() {
    type_search abc
    click search
    local dialog
    dialog=$(window_of "$PROGRAM_PID" "Run-time error")
    [ -n "$dialog" ] || fail "no 'Run-time error' message box for abc"
    click exit
    close_window
    still_running "Exit or closing the window went through the open message box"
    xdotool windowfocus --sync "$dialog" key Return
    for _ in $(seq 1 400); do dialog_open "Run-time error" || break; sleep 0.05; done
    ! dialog_open "Run-time error" || fail "the message box did not close on Return"
    still_running "the program ended when the message box was dismissed"
}

scenario() { # NAME ENDING STEPS...
    local name=$1 ending=$2
    shift 2
    start_program "$program" "$caption"
    for step in "$@"; do "$step"; done
    case $ending in
    exit) click exit ;;
    close) close_window ;;
    esac
    wait_exit
    echo "  $name: status 0"
}

first() { click first; }
first_twice() { click first; click first; }

echo "$(basename "$program"):"
scenario "closed at start" close
scenario "Exit after the first command" exit first_twice
scenario "closed after the first command" close first_twice
if [ -n "${rect[search]:-}" ]; then
    scenario "Exit while a search result is shown" exit first search_result
    scenario "closed while a search result is shown" close first search_result
    scenario "Exit after an error was reported" exit first error_dismissed
    scenario "closed after an error was reported" close first error_dismissed
    scenario "Exit after an error and then a result" exit first error_dismissed search_result
fi
