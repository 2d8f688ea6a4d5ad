# Displays that cannot serve: each fault in the table gets one message of two lines that names the
# display and says what to do, and exit status 1; never an abort, never the toolkit's own advice.
# Runs on the private X server that run-under-xvfb.sh started (DISPLAY); starts an 8-bit one itself.
# Usage: display_faults.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/x11-helpers.sh"

program=$1
name=$(basename "$program")
scratch=$(mktemp -d)
live_display=$DISPLAY
eight_bit_pid= locked_pid=
cleanup() {
    local pid
    for pid in $eight_bit_pid $locked_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# The display an Xvfb started with -displayfd wrote to FILE, once it has: displayed FILE WHAT
displayed() {
    for _ in $(seq 1 100); do
        [ -s "$1" ] && break
        sleep 0.05
    done
    [ -s "$1" ] || fail "the $2 did not start"
    echo ":$(head -n 1 "$1")"
}

# An X server with 8-bit colour: the toolkit's windows stay black on it, then it crashes.
Xvfb -displayfd 3 -screen 0 640x480x8 -nolisten tcp 3>"$scratch/fd" </dev/null >/dev/null 2>&1 &
eight_bit_pid=$!
eight_bit=$(displayed "$scratch/fd" "8-bit Xvfb")

# An X server that lets in only the holders of its cookie, as a desktop's does: a program started
# without the cookie (under sudo, as another user) is refused.
od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$scratch/cookie"
xauth -f "$scratch/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$(cat "$scratch/cookie")" 2>/dev/null
Xvfb -displayfd 3 -auth "$scratch/server-auth" -screen 0 640x480x24 -nolisten tcp 3>"$scratch/fd-locked" </dev/null >/dev/null 2>&1 &
locked_pid=$!
locked=$(displayed "$scratch/fd-locked" "Xvfb with a cookie")

# A display number no X server listens on.
unused=100
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done
mkdir -m 700 "$scratch/runtime"
dead_wayland=tabulo-no-compositor

# Hides Qt's platform plugins but those named, as on a system where they are not installed, in a
# mount namespace of the check's own.
plugins=$(dirname "$(find /usr/lib /usr/local/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit 2>/dev/null)")
# Root needs no user namespace (which a chroot would refuse); anyone else maps themselves to root.
namespace=(unshare -m)
[ "$(id -u)" -eq 0 ] || namespace=(unshare -rm)
can_hide=0
if [ -d "$plugins" ] && "${namespace[@]}" true 2>/dev/null; then can_hide=1; fi
with_plugins() { # with_plugins "FILE..." COMMAND...
    local keep=$1 dir
    shift
    dir=$(mktemp -d "$scratch/plugins.XXXX")
    for file in $keep; do cp "$plugins/$file" "$dir/"; done
    "${namespace[@]}" bash -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' bind "$dir" "$plugins" "$@"
}

checked=0
# fault NAME EXPECTED-TEXT [advice ADVICE-TEXT] [hide "PLUGIN-FILES-KEPT"] -- ENV...
fault() {
    local what=$1 expected=$2 keep= hiding=0 advice=
    shift 2
    if [ "$1" = advice ]; then
        advice=$2
        shift 2
    fi
    if [ "$1" = hide ]; then
        [ "$can_hide" = 1 ] || { echo "skipped (no mount namespace here): $what"; return 0; }
        hiding=1 keep=$2
        shift 2
    fi
    [ "$1" = -- ] && shift
    local run=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
               XDG_RUNTIME_DIR="$scratch/runtime" "$@" timeout 20 "$program")
    [ "$hiding" = 0 ] || run=(with_plugins "$keep" "${run[@]}")
    local status=0
    "${run[@]}" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1: $(cat "$scratch/err")"
    [ ! -s "$scratch/out" ] || fail "$what: wrote to standard output: $(cat "$scratch/out")"
    [ "$(wc -l <"$scratch/err")" -eq 2 ] || fail "$what: not one message of two lines: $(cat "$scratch/err")"
    grep -qF -- "$name: " "$scratch/err" || fail "$what: the message does not name the program"
    grep -qF -- "$expected" "$scratch/err" || fail "$what: no '$expected' in: $(cat "$scratch/err")"
    [ -z "$advice" ] || sed -n 2p "$scratch/err" | grep -qF -- "$advice" ||
        fail "$what: the advice is not '$advice': $(cat "$scratch/err")"
    ! grep -qiE 'reinstall|qt\.qpa|abort|core dumped' "$scratch/err" || fail "$what: the toolkit's own words: $(cat "$scratch/err")"
    echo "status 1, $what: $(head -n 1 "$scratch/err")"
    checked=$((checked + 1))
}

#     the fault                               what the message must say
fault "no display at all"                     "DISPLAY is not set" --
fault "DISPLAY names no X server"             "no X server answers on display \":$unused\"" \
    advice "set DISPLAY to a running X server" -- DISPLAY=":$unused"
fault "the X server refuses the connection"  "the X server on display \"$locked\" (DISPLAY) refused the connection: Authorization required" \
    advice "Start the program as the user who owns the desktop session (not with sudo), or set XAUTHORITY" -- \
    DISPLAY="$locked" XAUTHORITY="$scratch/no-such-authority"
fault "DISPLAY names a screen the server lacks" "the X server on display \"$live_display\" answers, but it has no screen 3 (DISPLAY is \"$live_display.3\")" \
    advice "Set DISPLAY to a screen the X server has, such as $live_display.0." -- \
    DISPLAY="$live_display.3"
fault "DISPLAY is no display name"            "DISPLAY is \"no display\", which does not name an X display" \
    advice "Set DISPLAY to a display name such as :0" -- DISPLAY="no display"
fault "QT_SCALE_FACTOR=0"                     "QT_SCALE_FACTOR is \"0\", and a screen scale must be a number greater than 0" -- \
    DISPLAY="$live_display" QT_SCALE_FACTOR=0
fault "QT_SCALE_FACTOR=-1"                    "QT_SCALE_FACTOR is \"-1\", and a screen scale must be a number greater than 0" -- \
    DISPLAY="$live_display" QT_SCALE_FACTOR=-1
fault "QT_SCALE_FACTOR=nan"                   "QT_SCALE_FACTOR is \"nan\", and a screen scale must be a number greater than 0" -- \
    DISPLAY="$live_display" QT_SCALE_FACTOR=nan
fault "an 8-bit X server"                     "the X display \"$eight_bit\" (DISPLAY) has 8-bit colour" -- DISPLAY="$eight_bit"
fault "WAYLAND_DISPLAY names no compositor"   "no Wayland compositor answers on display \"$dead_wayland\"" -- WAYLAND_DISPLAY="$dead_wayland"
fault "Wayland without Qt's Wayland plugin"   "Qt's Wayland support is not installed" hide "libqxcb.so" -- WAYLAND_DISPLAY=wayland-0
fault "no platform plugin at all"             "Qt's X11 support is not installed" hide "" -- DISPLAY="$live_display"
fault "QT_QPA_PLATFORM names no platform"     "Qt found no platform it can start (QT_QPA_PLATFORM is \"nonesuch\")" -- \
    DISPLAY="$live_display" QT_QPA_PLATFORM=nonesuch
fault "QT_QPA_PLATFORM=xcb, DISPLAY no server" "no X server answers on display \":$unused\"" -- \
    DISPLAY=":$unused" QT_QPA_PLATFORM=xcb

# Both given, and only X11 can serve: the program starts there at once, without Wayland's failure.
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" DISPLAY="$live_display" WAYLAND_DISPLAY="$dead_wayland" \
    "$program" 2>"$scratch/err" &
PROGRAM_PID=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" >/dev/null ||
    { kill "$PROGRAM_PID" 2>/dev/null; fail "with a dead WAYLAND_DISPLAY and a live DISPLAY, no window on X11"; }
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
! grep -qi 'wl_display\|wayland' "$scratch/err" || fail "the fallback to X11 printed Wayland's failure: $(cat "$scratch/err")"
echo "starts on X11: WAYLAND_DISPLAY names no compositor and DISPLAY a live X server"
# A good start says nothing, also with no locale set (Qt 6.8 tells in four lines that it switched
# to C.UTF-8 itself).
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE \
    XDG_RUNTIME_DIR="$scratch/runtime" DISPLAY="$live_display" "$program" 2>"$scratch/err" &
PROGRAM_PID=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" >/dev/null ||
    { kill "$PROGRAM_PID" 2>/dev/null; fail "with no locale set, no window"; }
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
[ ! -s "$scratch/err" ] || fail "with no locale set, the start printed: $(cat "$scratch/err")"
echo "starts with no locale set, and says nothing"
echo "display_faults: $checked faults, each one message and exit status 1"
