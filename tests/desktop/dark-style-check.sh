#!/usr/bin/env bash
# GNOME's dark style, as a GNOME session gives it: the desktop portal reads the colour-scheme setting
# and Qt's GTK platform theme reads the portal. The window must be dark under prefer-dark at start,
# turn light when the setting goes back to default while it runs, and dark again when it returns.
# The setting lives in a scratch dconf database on a bus of the check's own, never the user's.
# Usage: dark-style-check.sh PROGRAM QT-VERSION   (inside run-under-xvfb.sh, which gives a session bus)
set -euo pipefail
here=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$here/x11-helpers.sh"
program=$1 qt=$2

# Qt reads the desktop's colour scheme from 6.5 on; before, there is nothing to follow.
dpkg --compare-versions "$qt" ge 6.5 || { echo "skipped: Qt $qt reads no colour scheme"; exit 77; }
portal=/usr/libexec/xdg-desktop-portal
theme=$(find /usr/lib -path '*/qt6/plugins/platformthemes/libqgtk3.so' -print -quit 2>/dev/null)
{ [ -x "$portal" ] && [ -n "$theme" ] && command -v gsettings >/dev/null; } ||
    { echo "skipped: no desktop portal, Qt GTK theme or gsettings here"; exit 77; }

# The setting's store and the services that read it (dconf, the portal) start on a session bus of
# the check's own, begun after the scratch folders are named, so none of them touches the user's.
if [ -z "${TABULO_DARK_SCRATCH:-}" ]; then
    TABULO_DARK_SCRATCH=$(mktemp -d)
    export TABULO_DARK_SCRATCH XDG_RUNTIME_DIR=$TABULO_DARK_SCRATCH/runtime
    export XDG_CONFIG_HOME=$TABULO_DARK_SCRATCH/config XDG_CACHE_HOME=$TABULO_DARK_SCRATCH/cache
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    status=0
    "$here/with-session-bus.sh" bash "$0" "$@" || status=$?
    # The document portal may still hold its mount under the runtime folder for a moment.
    rm -rf "$TABULO_DARK_SCRATCH" 2>/dev/null || true
    exit "$status"
fi
scratch=$TABULO_DARK_SCRATCH
export XDG_CURRENT_DESKTOP=GNOME
PROGRAM_PID=
trap 'kill "$PROGRAM_PID" 2>/dev/null || true; wait "$PROGRAM_PID" 2>/dev/null || true' EXIT

scheme() { gsettings set org.gnome.desktop.interface color-scheme "$1"; }
# The window's most common colour (its background) and whether it is dark: lightness below one half.
shade() {
    import -window "$WINDOW_ID" "$scratch/shot.png"
    local hex
    hex=$(python3 "$here/picture.py" "$scratch/shot.png" common)
    python3 -c 'import sys; c = [int(sys.argv[1][i:i + 2], 16) for i in (0, 2, 4)]
print(sys.argv[1], "dark" if max(c) + min(c) < 255 else "light")' "$hex"
}
wait_shade() { # wait_shade dark|light WHEN
    local seen
    for _ in $(seq 1 50); do
        seen=$(shade)
        [ "${seen#* }" = "$1" ] && { echo "$2: $seen"; return 0; }
        sleep 0.2
    done
    fail "$2: the window is ${seen% *}, not $1"
}

scheme prefer-dark
"$program" &
PROGRAM_PID=$!
WINDOW_ID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1) ||
    fail "$(basename "$program") showed no window"
wait_shade dark "started under prefer-dark"
scheme default
wait_shade light "set back to default while it runs"
scheme prefer-dark
wait_shade dark "set to prefer-dark again"
echo "dark-style: $(basename "$program") follows GNOME's colour scheme at start and while it runs"
