# Rollcard4 on a real X server: caption, client size, the report printed by a Generate through the
# mouse and still there after the window is unmapped and mapped again, and Exit with status 0.
set -euo pipefail
source "$(dirname "$0")/x11-helpers.sh"

shots=$(mktemp -d)
trap 'stop_program; rm -rf "$shots"' EXIT

caption=$(table Rollcard4 caption)
expected=$(table Rollcard4 client)
read -r _ generate_top _ generate_height < <(table Rollcard4 place cmdGenerateRollcards)
read -r _ search_top _ _ < <(table Rollcard4 place cmdSearch)
band_top=$((generate_top + generate_height))
# report_band IN OUT: the band between the Generate button and the search row, across the window.
report_band() { convert "$1" -crop "${expected%x*}x$((search_top - band_top))+0+$band_top" +repage "$2"; }
colours() { convert "$1" -format %k info:; }

start_program "$1" "$caption"
size=$(client_size "$WINDOW_ID")
[ "$size" = "$expected" ] || fail "client area is $size, not $expected"

grab_settled "$shots/before.png"
report_band "$shots/before.png" "$shots/before-band.png"
[ "$(colours "$shots/before-band.png")" = 1 ] || fail "something is drawn where the report goes before Generate"

click_named Rollcard4 cmdGenerateRollcards
grab_changed "$shots/before.png" "$shots/after.png"
kill -0 "$PROGRAM_PID" || fail "the program ended after Generate"
report_band "$shots/after.png" "$shots/after-band.png"
[ "$(colours "$shots/after-band.png")" -gt 1 ] || fail "no report printed after Generate"

# Off the screen and back: the window must paint its report again from what it keeps.
xdotool windowunmap --sync "$WINDOW_ID"
xdotool windowmap --sync "$WINDOW_ID"
# Mapped again, the window is blank until it repaints: wait for the repaint, not for a time.
for _ in $(seq 1 400); do
    grab "$shots/again.png"
    report_band "$shots/again.png" "$shots/again-band.png"
    differ=$(compare -metric AE "$shots/after-band.png" "$shots/again-band.png" null: 2>&1 || true)
    [ "$differ" = 0 ] && break
    sleep 0.05
done
[ "$differ" = 0 ] || fail "the report was not painted again as it was after the window was mapped again ($differ pixels differ)"

click_named Rollcard4 cmdExit
wait_exit
echo "rollcard4_e2e: window '$caption' $size, report printed and repainted, Exit ended it with status 0"
