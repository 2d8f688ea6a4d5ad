# Tabulo1 on a real X server: caption, client size, a Generate through the mouse, and Exit with status 0.
set -euo pipefail
source "$(dirname "$0")/x11-helpers.sh"
shots=$(mktemp -d)
trap 'stop_program; rm -rf "$shots"' EXIT

start_program "$1" "Tabulo 1"
size=$(client_size "$WINDOW_ID")
[ "$size" = "371x349" ] || fail "client area is $size, not 371x349"

grab_settled "$shots/before.png"
click_control 2040 240 1455 495   # cmdGenerate
grab_changed "$shots/before.png" "$shots/after.png"
kill -0 "$PROGRAM_PID" || fail "the program ended after Generate"
click_control 4800 4560 615 375   # cmdExit
wait_exit
echo "tabulo1_e2e: window 'Tabulo 1' $size, Exit ended it with status 0"
