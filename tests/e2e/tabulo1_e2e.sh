# Tabulo1 on a real X server: caption, client size, a Generate through the mouse, and Exit with status 0.
set -euo pipefail
source "$(dirname "$0")/x11-helpers.sh"
shots=$(mktemp -d)
trap 'stop_program; rm -rf "$shots"' EXIT

caption=$(table Tabulo1 caption)
start_program "$1" "$caption"
size=$(client_size "$WINDOW_ID")
expected=$(table Tabulo1 client)
[ "$size" = "$expected" ] || fail "client area is $size, not $expected"

grab_settled "$shots/before.png"
click_named Tabulo1 cmdGenerate
grab_changed "$shots/before.png" "$shots/after.png"
kill -0 "$PROGRAM_PID" || fail "the program ended after Generate"
click_named Tabulo1 cmdExit
wait_exit
echo "tabulo1_e2e: window '$caption' $size, Exit ended it with status 0"
