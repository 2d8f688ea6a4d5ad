#!/usr/bin/env bash
# Installs the Debian packages of the named sections of debian-packages.txt that are not installed
# yet; with the web section, also the node packages of package-lock.json (npm ci) when they are
# missing or the lockfile changed.
# Usage: install-deps.sh [SECTION...]   (e.g. run; or run package test web fuzz; none: every section)
# Needs root, or sudo for an ordinary user, only when a Debian package is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
if [ $# -eq 0 ]; then
    mapfile -t every < <(sed -n 's/^\[\([a-z0-9-]*\)\].*/\1/p' "$here/debian-packages.txt")
    set -- "${every[@]}"
fi

# A package line belongs to the [section] heading above it. A line may go on with "unless:COMMAND":
# the package is wanted only when COMMAND is not on the PATH (a machine with its own build of node
# keeps that one).
wanted=()
for section in "$@"; do
    list=$(awk -v want="[$section]" '
        /^\s*(#|$)/ { next }
        /^\[/ { current = $1; seen = seen || current == want; next }
        current == want { print $1, $2 }
        END { if (!seen) exit 1 }' "$here/debian-packages.txt") ||
        { echo "$0: no section [$section] in debian-packages.txt" >&2; exit 2; }
    while read -r pkg cond; do
        [ -n "$pkg" ] || continue
        if [[ ${cond:-} == unless:* ]] && command -v "${cond#unless:}" >/dev/null 2>&1; then
            continue
        fi
        # A package two sections name is asked for once.
        case " ${wanted[*]} " in *" $pkg "*) ;; *) wanted+=("$pkg") ;; esac
    done <<<"$list"
done
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # sudo starts apt-get with an environment of its own, so the front end is named on its line:
    # with none, debconf tries one dialog front end after another and says so for each.
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Not root and no sudo: as root, run: $0 $*" >&2; exit 1; }
        as_root=(sudo "${as_root[@]}")
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' node packages. npm ci installs exactly the lockfile; a copy of the lockfile
# beside them tells whether they are still the ones it names. No browser is downloaded: the tests
# drive the chromium installed above.
case " $* " in *" web "*) ;; *) exit 0 ;; esac
stamp="$repo/node_modules/.installed-lock.json"
if [ -f "$repo/package-lock.json" ] && ! cmp -s "$repo/package-lock.json" "$stamp"; then
    echo "Installing node packages (npm ci)"
    (cd "$repo" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$repo/package-lock.json" "$stamp"
fi
