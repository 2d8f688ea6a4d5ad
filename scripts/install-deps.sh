#!/usr/bin/env bash
# Installs the Debian packages of the named sections of debian-packages.txt that are not installed yet.
# Usage: install-deps.sh [SECTION...]   (e.g. run; or run package test fuzz; none: every section)
# Needs root, or sudo for an ordinary user, only when something is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
    mapfile -t every < <(sed -n 's/^\[\([a-z0-9-]*\)\].*/\1/p' "$here/debian-packages.txt")
    set -- "${every[@]}"
fi

# A package line belongs to the [section] heading above it.
wanted=()
for section in "$@"; do
    list=$(awk -v want="[$section]" '
        /^\s*(#|$)/ { next }
        /^\[/ { current = $1; seen = seen || current == want; next }
        current == want { print $1 }
        END { if (!seen) exit 1 }' "$here/debian-packages.txt") ||
        { echo "$0: no section [$section] in debian-packages.txt" >&2; exit 2; }
    mapfile -t names <<<"$list"
    [ -z "$list" ] || wanted+=("${names[@]}")
done
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Not root and no sudo: as root, run: $0 $*" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
