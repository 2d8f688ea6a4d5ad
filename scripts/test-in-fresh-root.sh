#!/usr/bin/env bash
# Runs the README's two commands as a new user would: in a fresh minbase root of a Debian release,
# as root, with nothing installed, on a clean copy of this repository's HEAD.
# Usage: scripts/test-in-fresh-root.sh [--user] RELEASE [STAGES]
#   --user   run them as an ordinary user instead (learner, with sudo and no password, as the
#            first user of a desktop install has, but without a terminal to type one into), from
#            a clone in that user's home
#   RELEASE  bookworm (Debian 12) or trixie (Debian 13)
#   STAGES   test.sh's stages to run (TABULO_STAGES), e.g. "default"; all of them when left out
# TABULO_WEB_ENGINES, when set, is passed on: the engines the browser checks run in there.
# The root is made with debootstrap from this machine's own apt mirror, in a scratch folder under
# ${TMPDIR:-/var/tmp}, and removed afterwards. Its mounts and every process started in it live in
# a mount and PID namespace of their own, so they end with the run however it ends. The exit status
# is 0 when both did what the README says. Needs root (or sudo) and git; installs debootstrap.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)

usage() { echo "Usage: $0 [--user] bookworm|trixie [STAGES]" >&2; exit 2; }
as_user=false
[ "${1-}" != --user ] || { as_user=true; shift; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
release=$1
case $release in
    bookworm | trixie) ;;
    *) usage ;;
esac
stages=${2-}
[[ $stages =~ ^[a-z0-9\ ]*$ ]] || { echo "$0: stages are words of a-z and 0-9: '$stages'" >&2; exit 2; }
engines=${TABULO_WEB_ENGINES-}
[[ $engines =~ ^[a-z\;]*$ ]] || { echo "$0: TABULO_WEB_ENGINES is engine names and ';': '$engines'" >&2; exit 2; }

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "$0: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
    if "$as_user"; then exec sudo "$0" --user "$@"; fi
    exec sudo "$0" "$@"
fi
# debootstrap makes the root; install-deps.sh installs it when it is missing.
"$here/install-deps.sh" fresh-root
for tool in debootstrap git unshare chroot; do
    command -v "$tool" >/dev/null || { echo "$0: needs $tool (apt-get install $tool)" >&2; exit 1; }
done

# The Debian archive this machine installs from: the first URI of a deb source whose suite is a
# release itself (not -updates or -security), from deb822 .sources files or the one-line format.
mirror() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
            {
                types = uris = suites = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^Types:/) types = $i
                    if ($i ~ /^URIs:/) uris = $i
                    if ($i ~ /^Suites:/) suites = $i
                }
                if (types ~ /[: ]deb( |$)/ && suites ~ /[: ][a-z]+( |$)/) {
                    split(uris, u, " "); print u[2]; exit
                }
            }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -E 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" && $3 ~ /^[a-z]+$/ { print $2 }'
    done
}
archive=$(mirror | head -n 1)
[[ $archive =~ ^https?://[^[:space:]]+$ ]] || { echo "$0: no http(s) Debian archive in this machine's apt sources" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/tabulo-$release.XXXXXX")
root=$scratch/root
# The namespace takes its mounts with it; if any mount were still seen here, removing the folder
# could reach through it (into /dev), so then it is left in place and named.
ns_pid=
cleanup() {
    local status=$?
    if [ -n "$ns_pid" ]; then
        # KILL: unshare passes a TERM on to the namespace's first process, which, as a PID 1,
        # ignores it; unshare's death takes the whole namespace down (--kill-child).
        kill -KILL "$ns_pid" 2>/dev/null || true
        wait "$ns_pid" 2>/dev/null || true
    fi
    if grep -qF -e " $scratch/" -e " $scratch " /proc/self/mountinfo; then
        echo "$0: mounts under $scratch are still there; left it in place" >&2
    else
        rm -rf --one-file-system "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runs a command in mount and PID namespaces of its own: the mounts it makes and the processes it
# starts end with it. In the background, so that a signal to this script ends it at once (cleanup).
contained() {
    unshare --mount --pid --kill-child=KILL --propagation private -- "$@" &
    ns_pid=$!
    local status=0
    wait "$ns_pid" || status=$?
    ns_pid=
    return "$status"
}

started=$SECONDS
echo "== $release: debootstrap --variant=minbase from $archive"
include=()
[[ $archive != https://* ]] || include=(--include=ca-certificates)
contained debootstrap --variant=minbase "${include[@]}" "$release" "$root" "$archive" >"$scratch/debootstrap.log" 2>&1 ||
    { tail -n 20 "$scratch/debootstrap.log" >&2; echo "$0: debootstrap failed" >&2; exit 1; }
made=$SECONDS
# Services that packages would start have nothing to run on in a root without an init.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

# Certificate authorities this machine adds to the system's own (a network that inspects TLS has
# one): the root trusts them too once its ca-certificates package is installed, so that npm reaches
# its registry from inside as it does from here.
extra_cas=false
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    extra_cas=true
fi

# A clean copy of what is committed, as a fresh clone has it, in the home of whoever runs it.
user=root home=/root
! "$as_user" || user=learner home=/home/learner
clone=$root$home/tabulo
mkdir -p "$clone"
git -C "$repo" archive --format=tar HEAD | tar -x -C "$clone"
echo "== $release: root made in $((made - started)) s; $(git -C "$repo" rev-parse --short HEAD) copied in"

# The README's two commands. There is no display in the root, so run.sh is to build Tabulo1 with
# the packages it installs and then say that it cannot show it (status 1).
commands='set -u
echo "== ./run.sh"
status=0
./run.sh || status=$?
[ "$status" -eq 1 ] && [ -x build/run/Tabulo1/Tabulo1 ] ||
    { echo "run.sh ended with status $status, without a display, and build/run/Tabulo1/Tabulo1 built?" >&2; exit 1; }
echo "== ./run.sh built Tabulo1 with the [run] packages alone"
echo "== ./test.sh"
exec ./test.sh'

# In the namespaces: /proc of the new PID namespace, the machine's /dev and /dev/pts for the
# terminals and devices the tools open, and a /dev/shm of its own; then the commands as root (or
# the user), in a bare environment like a fresh login's. The mounts are private, so nothing
# reaches the machine's.
status=0
contained /bin/bash -euo pipefail -c '
    root=$1 stages=$2 jobs=$3 commands=$4 extra_cas=$5 user=$6 home=$7 engines=$8
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    as=()
    if [ "$user" = root ]; then
        env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    else
        # The user a desktop install makes: in the group sudo, here without a password to ask for,
        # and with the path Debian gives an ordinary user at login, which holds no sbin folder.
        echo "== adding the user $user, with sudo"
        # As the installer does, the machine'"'"'s name resolves: sudo looks it up and warns otherwise.
        grep -qw -- "$(hostname)" "$root/etc/hosts" 2>/dev/null || echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
        chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
            /bin/sh -ec "apt-get update -qq
                apt-get install -y -qq --no-install-recommends sudo >/dev/null
                useradd --no-create-home --shell /bin/bash --groups sudo $user
                cp -rT /etc/skel $home
                echo \"$user ALL=(ALL:ALL) NOPASSWD: ALL\" >/etc/sudoers.d/$user
                chmod 0440 /etc/sudoers.d/$user
                chown -R $user: $home"
        uid=$(chroot "$root" id -u "$user") gid=$(chroot "$root" id -g "$user")
        groups=$(chroot "$root" id -G "$user" | tr " " ,)
        as=(--userspec="$uid:$gid" --groups="$groups")
        env=(HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games)
    fi
    env+=(TERM=dumb)
    [ -z "$stages" ] || env+=("TABULO_STAGES=$stages")
    [ -z "$jobs" ] || env+=("CMAKE_BUILD_PARALLEL_LEVEL=$jobs")
    [ -z "$engines" ] || env+=("TABULO_WEB_ENGINES=$engines")
    # node keeps a list of authorities of its own; this adds those of the system and the machine.
    [ "$extra_cas" != true ] || env+=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
    exec chroot "${as[@]}" "$root" /usr/bin/env -i "${env[@]}" /bin/bash -c "cd $home/tabulo && $commands"
' fresh-root "$root" "$stages" "${CMAKE_BUILD_PARALLEL_LEVEL-}" "$commands" "$extra_cas" "$user" "$home" "$engines" </dev/null || status=$?

echo "== $release: run.sh and test.sh as $user ${stages:+(stages: $stages) }ended with status $status after $((SECONDS - made)) s;" \
    "$((SECONDS - started)) s in all"
exit "$status"
