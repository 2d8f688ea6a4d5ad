#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt that are not installed yet, then the
# node packages of package-lock.json (npm ci) when they are missing or the lockfile changed.
# Needs root (or sudo) only when a Debian package is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

# A line is a package name, optionally followed by "unless:COMMAND": the package is wanted only
# when COMMAND is not on the PATH (a machine with its own build of node keeps that one).
wanted=()
while read -r pkg cond _; do
    if [[ ${cond:-} == unless:* ]] && command -v "${cond#unless:}" >/dev/null 2>&1; then
        continue
    fi
    wanted+=("$pkg")
done < <(grep -v '^\s*#' "$here/debian-packages.txt" | awk 'NF')

missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' node packages. npm ci installs exactly the lockfile; a copy of the lockfile
# beside them tells whether they are still the ones it names. No browser is downloaded: the tests
# drive the chromium installed above.
stamp="$repo/node_modules/.installed-lock.json"
if [ -f "$repo/package-lock.json" ] && ! cmp -s "$repo/package-lock.json" "$stamp"; then
    echo "Installing node packages (npm ci)"
    (cd "$repo" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$repo/package-lock.json" "$stamp"
fi
