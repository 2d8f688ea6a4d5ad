#!/usr/bin/env bash
# Installs the build tree with `cmake --install` and builds the Debian package with CPack, both into a
# scratch folder; checks the files, the package's dependencies and that apt can install it here;
# validates each menu entry and metainfo file, and starts each program from its menu entry's Exec
# line (on the X server given).
# Usage: check-package.sh BUILD_DIR APP_ID_PREFIX PROGRAM...
set -euo pipefail
build=$1 prefix=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every file an installed program needs, under one root.
check_tree() {
    local root=$1 program id
    for program in "${programs[@]}"; do
        id=$(tr '[:upper:]' '[:lower:]' <<<"$prefix.$program")
        [ -x "$root/bin/$program" ] || fail "$root: no executable bin/$program"
        for file in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
                    "share/icons/hicolor/scalable/apps/$id.svg" "share/man/man1/$program.1.gz"; do
            [ -s "$root/$file" ] || fail "$root: no $file"
        done
    done
    for file in share/doc/tabulo/copyright share/doc/tabulo/changelog.gz; do
        [ -s "$root/$file" ] || fail "$root: no $file"
    done
}
programs=("$@")

cmake --install "$build" --prefix "$scratch/installed" >/dev/null
check_tree "$scratch/installed"
echo "cmake --install: ${#programs[@]} programs with menu entries, icons and metainfo"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/*.deb)
dpkg -c "$deb" >"$scratch/listing"
for program in "${programs[@]}"; do
    grep -q "\./usr/bin/$program\$" "$scratch/listing" || fail "dpkg -c does not list usr/bin/$program"
done
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
depends=$(dpkg-deb -f "$deb" Depends)
# The Qt packages are those that hold the libraries the programs load here, so the names follow the
# release (Debian 13 calls libqt6core6 libqt6core6t64).
qt_packages=()
for library in libQt6Widgets libQt6Gui libQt6Core; do
    path=$(ldd "$scratch/installed/bin/${programs[0]}" | awk -v lib="$library.so" 'index($1, lib) == 1 {print $3}')
    [ -n "$path" ] || fail "${programs[0]} does not load $library"
    owner=$(dpkg-query -S "$(readlink -f "$path")") || fail "no installed package holds $path"
    qt_packages+=("${owner%%:*}")
done
for package in "${qt_packages[@]}" qt6-qpa-plugins fonts-dejavu-core; do
    grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "\bqt6-wayland\b" <<<"$recommends" || fail "the package does not recommend qt6-wayland: $recommends"
echo "$(basename "$deb"): Depends: $depends; Recommends: $recommends"
# And it installs on this release: apt can meet every dependency (a package built on another release
# names libraries this one may not have). Simulated, so the test changes nothing on the machine.
apt-get --simulate install "$deb" >"$scratch/apt" 2>&1 ||
    { cat "$scratch/apt" >&2; fail "apt cannot install $(basename "$deb") on this system"; }
echo "$(basename "$deb"): apt can install it here"
# Debian's own checks of a package: no error, warning or note.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh test)"
lintian --fail-on error,warning,info --info --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 ||
    { cat "$scratch/lintian" >&2; fail "lintian finds fault with $(basename "$deb")"; }
echo "$(basename "$deb"): lintian $(lintian --version | awk '{print $NF}') finds nothing"

# validate COMMAND ARGS...: appstreamcli's verdict, where a missing homepage is the one warning let
# pass, and only while the suite names none (TABULO_HOMEPAGE_URL): a homepage is optional, AppStream
# 1.0 warns without one, 0.16 does not look. Every other error or warning fails.
homepage=yes homepage_warned=0
grep -q '<url type="homepage">' "$scratch/installed/share/metainfo/"*.metainfo.xml || homepage=no
validate() {
    local status=0
    appstreamcli "$@" --no-net >"$scratch/appstream" 2>&1 || status=$?
    [ "$status" -ne 0 ] || return 0
    if [ "$homepage" = no ] && grep -q 'url-homepage-missing' "$scratch/appstream" &&
        ! grep -E '^\s*[EW]: ' "$scratch/appstream" | grep -vq 'url-homepage-missing'; then
        homepage_warned=$((homepage_warned + 1))
        return 0
    fi
    cat "$scratch/appstream" >&2
    return 1
}
# The metainfo files and the menu entries they launch, checked together as a software centre reads them.
validate validate-tree "$scratch/root" || fail "the installed tree does not validate"

for program in "${programs[@]}"; do
    id=$(tr '[:upper:]' '[:lower:]' <<<"$prefix.$program")
    entry=$scratch/root/usr/share/applications/$id.desktop
    desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    validate validate "$scratch/root/usr/share/metainfo/$id.metainfo.xml" ||
        fail "$id.metainfo.xml does not validate"
    grep -qx "Icon=$id" "$entry" || fail "$entry does not name its icon"
    grep -qx "Categories=Education;.*" "$entry" || fail "$entry is not under Education"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "$scratch/root/usr/share/metainfo/$id.metainfo.xml" || fail "$id.metainfo.xml does not launch $id.desktop"

    # Start it as the menu would: the Exec line, with the package's bin first on the path.
    exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$entry")
    PATH="$scratch/root/usr/bin:$PATH" $exec_line &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
        { kill "$pid" 2>/dev/null; fail "$program did not open a window from its menu entry"; }
    [ "$(readlink "/proc/$pid/exe")" = "$scratch/root/usr/bin/$program" ] || fail "Exec=$exec_line ran another $program"

    # What a dock matches the window by: its class against the entry's StartupWMClass, and its icon.
    wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
        fail "$program: window class '$wm_class', but the entry's StartupWMClass is '$startup_class'"
    xprop -id "$window" -notype 32c _NET_WM_ICON >"$scratch/icon.$program"
    icon_sizes=$(grep -c 'Icon (' <(xprop -id "$window" _NET_WM_ICON)) || true
    [ "$icon_sizes" -gt 0 ] || fail "$program: its window has no icon (_NET_WM_ICON)"
    for other in "$scratch"/icon.*; do
        [ "$other" = "$scratch/icon.$program" ] || ! cmp -s "$other" "$scratch/icon.$program" ||
            fail "$program shows the same window icon as ${other##*.}"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true

    # The entry's action that a menu or dock offers on right-click opens the arrays beside the window.
    grep -qx "Name=Show the arrays" "$entry" || fail "$entry offers no action to show the arrays"
    action_line=$(sed -n '/^\[Desktop Action arrays\]/,/^\[/ s/^Exec=//p' "$entry")
    PATH="$scratch/root/usr/bin:$PATH" $action_line &
    pid=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name ': arrays$' >/dev/null ||
        { kill "$pid" 2>/dev/null; fail "$program: Exec=$action_line showed no arrays window"; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$program: menu entry, metainfo, manual page and icon valid; started from Exec=$exec_line: class $wm_class, $icon_sizes icon sizes; its action Exec=$action_line shows the arrays"
done
if [ "$homepage" = no ]; then
    version=$(appstreamcli --version | awk '{print $NF}')
    if [ "$homepage_warned" -gt 0 ]; then
        said="AppStream $version warned url-homepage-missing in $homepage_warned checks, let pass as a warning"
    else
        said="AppStream $version does not look for one"
    fi
    echo "metainfo: no homepage (TABULO_HOMEPAGE_URL is empty, and a homepage is optional): $said"
fi
