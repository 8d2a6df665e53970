#!/usr/bin/env bash
# make test-fresh-root: runs `make test` from a fresh clone of this repository's HEAD on a
# minimal Debian system, as a new user would, to show what scripts/install-deps.sh misses.
#
#   scripts/test-fresh-root.sh [--suite SUITE] [make target...]    (default: test)
#
# The system is debootstrap's minbase variant plus make, git, ca-certificates and sudo, from
# the mirror that this machine's own apt sources name, of SUITE (bookworm, trixie, forky, ...)
# or else of the suite those sources name. A suite that debootstrap has no script for (Debian
# testing's new name, say) is made with its sid script, which serves testing and unstable alike.
# That bare root is made once per suite and kept in the cache ($ROBOT_FRESH_ROOT_CACHE, default
# /var/cache/robot-fresh-root); each run works in a copy of it, so every run starts from the
# same bare system. proc, dev, dev/pts, dev/shm and sys are mounted into the copy, inside a
# mount namespace of this script's own, and unmounted on every way out (Ctrl-C too); the copy
# is removed afterwards, unless ROBOT_FRESH_ROOT_KEEP=1. make test runs there as root with only
# HOME, PATH and TERM set. apt in the copy accepts Release files past their Valid-Until date,
# so that a frozen mirror's testing still installs; this machine's apt is left as it is.
#
# Afterwards dpkg's log in the root must show no install or removal of the project's package:
# make changes nothing of the system but the packages that install-deps adds. Where the targets
# include test and passed, the root is then marked as throwaway (/etc/robot-fresh-root) and
# make test-package-install runs there: the package installed with dpkg, the installed program
# started, the package removed, as nowhere else. Then the toolkit's two packages from make
# package there go into a second fresh root of their own, a copy of the bare one with no clone
# and no build of the project, where scripts/test-glui-packages.sh installs them alone with apt,
# builds the toolkit's probe program against them as a GLUI user would (four ways) and checks
# each one's panel against the probe that make test built in the first root.
#
# It needs root (it asks sudo otherwise) and debootstrap on this machine, which it does not
# install itself (make test-fresh-root does, through install-deps): it changes no other package
# of this machine. It prints the CTest summaries, what apt downloaded, what dpkg did to the
# package, the time taken, and exits non-zero if make or a check failed. The packages are
# downloaded anew on every run.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

wantedSuite=
if [ "${1:-}" = --suite ]; then
    if [ $# -lt 2 ] || [ -z "$2" ]; then
        die "--suite needs a suite's name (bookworm, trixie, forky, ...)"
    fi
    wantedSuite=$2
    shift 2
fi
case "$wantedSuite" in
    */* | .*) die "not a suite's name: $wantedSuite" ;;
esac

if [ "$(id -u)" -ne 0 ]; then
    have sudo || die "needs root (debootstrap, chroot, mount), and there is no sudo"
    exec sudo env "ROBOT_FRESH_ROOT_CACHE=${ROBOT_FRESH_ROOT_CACHE:-}" \
        "ROBOT_FRESH_ROOT_KEEP=${ROBOT_FRESH_ROOT_KEEP:-}" TERM="${TERM:-dumb}" \
        "$0" ${wantedSuite:+--suite "$wantedSuite"} "$@"
fi

# A mount namespace of our own: whatever happens to this script, even kill -9, its mounts end
# with it and never show on the host. The traps below still unmount on every ordinary way out.
if [ "${ROBOT_FRESH_ROOT_IN_NAMESPACE:-}" != 1 ]; then
    have unshare || die "needs unshare (util-linux)"
    ROBOT_FRESH_ROOT_IN_NAMESPACE=1 exec unshare --mount --propagation private \
        "$0" ${wantedSuite:+--suite "$wantedSuite"} "$@"
fi

have debootstrap ||
    die "needs debootstrap, which is not installed: make test-fresh-root installs it
    (scripts/install-deps.sh fresh-root), or apt-get install --no-install-recommends debootstrap"
git -C "$repo" rev-parse --verify -q HEAD >/dev/null || die "$repo has no commit to clone"

# The first apt source of type deb whose suite debootstrap knows: prints "mirror suite keyring",
# the keyring "-" when the source names none.
aptSource() {
    local uri suite options option keyring
    "$repo/scripts/apt-sources.sh" | while IFS=$'\t' read -r uri suite options _; do
        [ -e "/usr/share/debootstrap/scripts/$suite" ] || continue
        keyring=-
        for option in $options; do
            case "$option" in signed-by=/*) keyring="${option#signed-by=}" ;; esac
        done
        echo "$uri $suite $keyring"
        break
    done
}

start=$SECONDS
read -r mirror suite keyring < <(aptSource) ||
    die "no apt source in /etc/apt/sources.list{,.d} names a suite that debootstrap knows"
if [ -n "$wantedSuite" ] && [ "$wantedSuite" != "$suite" ]; then
    # Another release from the same mirror; debootstrap's script for it names its keyring.
    suite=$wantedSuite
    keyring=-
fi
script="/usr/share/debootstrap/scripts/$suite"
if [ ! -e "$script" ]; then
    script=/usr/share/debootstrap/scripts/sid
    say "debootstrap has no script for $suite: taking it with the one for sid (testing and unstable)"
fi
arch="$(dpkg --print-architecture)"
cache="${ROBOT_FRESH_ROOT_CACHE:-/var/cache/robot-fresh-root}"
bare="$cache/$suite-$arch"

mkdir -p "$cache"
# Two runs of one suite at once make its bare root once: the second waits for the first.
exec 9>"$bare.lock"
flock 9
if [ ! -e "$bare/.complete" ]; then
    say "making the bare $suite root for $arch from $mirror in $bare (once; kept for later runs)"
    keyringOption=()
    [ "$keyring" != - ] && keyringOption=(--keyring="$keyring")
    rm -rf --one-file-system "$bare.partial"
    # debootstrap checks the Release file's signature, not its Valid-Until date.
    debootstrap --variant=minbase --include=make,git,ca-certificates,sudo \
        "${keyringOption[@]}" "$suite" "$bare.partial" "$mirror" "$script" \
        >"$bare.debootstrap.log" 2>&1 ||
        die "debootstrap failed; its output is in $bare.debootstrap.log"
    rm -rf --one-file-system "$bare"
    touch "$bare.partial/.complete"
    mv "$bare.partial" "$bare"
fi
exec 9>&-

run="$(mktemp -d "$cache/run.XXXXXX")"
root="$run/root"
gluiRoot="$run/glui-root"
mounted=()

# These three run from the traps, which shellcheck does not follow (SC2317; from 0.11 on, SC2329).
# What the run started and left running in the root (an X server, say) would hold its mounts.
# shellcheck disable=SC2317,SC2329
stopProcessesInRoot() {
    local link pid
    for link in /proc/[0-9]*/root; do
        pid="${link#/proc/}"
        pid="${pid%/root}"
        case "$(readlink "$link" 2>/dev/null)" in
            "$root" | "$gluiRoot") kill -KILL "$pid" 2>/dev/null ;;
        esac
    done
    return 0
}
# Innermost first; lazily if something inside still holds a mount.
# shellcheck disable=SC2317,SC2329
unmountAll() {
    local i
    stopProcessesInRoot
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
            say "could not unmount ${mounted[i]}"
    done
    mounted=()
}
# shellcheck disable=SC2317,SC2329
cleanUp() {
    unmountAll
    if findmnt -rno TARGET | grep -qF "$run"; then
        say "something is still mounted under $run: not removing it"
    elif [ "${ROBOT_FRESH_ROOT_KEEP:-}" = 1 ]; then
        say "kept the root of this run: $root"
    else
        rm -rf --one-file-system "$run"
    fi
}
trap cleanUp EXIT
trap 'say "interrupted"; exit 130' INT
trap 'say "terminated"; exit 143' TERM HUP

mountInto() { # mountInto TARGET MOUNT-ARGUMENTS...
    local target="$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

# freshRoot DIR: a copy of the bare root in DIR, with the host's name servers and what a running
# system has mounted.
freshRoot() {
    say "copying the bare root to $1"
    cp -a "$bare" "$1"
    rm -f "$1/.complete"
    cp -L /etc/resolv.conf "$1/etc/resolv.conf"
    # A frozen mirror keeps serving testing's Release files after their Valid-Until date; this
    # throwaway root's apt takes them all the same.
    echo 'Acquire::Check-Valid-Until "false";' >"$1/etc/apt/apt.conf.d/99robot-frozen-mirror"
    mountInto "$1/proc" -t proc proc
    mountInto "$1/dev" --bind /dev
    mountInto "$1/dev/pts" --bind /dev/pts
    mountInto "$1/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
    mountInto "$1/sys" --bind -o ro /sys
}

freshRoot "$root"
commit="$(git -C "$repo" rev-parse HEAD)"
git clone -q --no-hardlinks "$repo" "$root/root/robot"
git -C "$root/root/robot" checkout -q --detach "$commit"
say "cloned $repo at $(git -C "$repo" log -1 --format='%h %s' HEAD)"
targets=("$@")
[ ${#targets[@]} -ne 0 ] || targets=(test)
for target in "${targets[@]}"; do
    [ "$target" != test-package-install ] ||
        die "test-package-install is not a target to name: it runs by itself after make test"
done
log="$run/make.log"
: >"$log"

# inRoot ROOT COMMAND...: the command in that root as root, with only HOME, PATH and TERM set,
# its output also in the log; its status.
inRoot() {
    local status chrootDir=$1
    shift
    set +o errexit
    chroot "$chrootDir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" 2>&1 | tee -a "$log"
    status=${PIPESTATUS[0]}
    set -o errexit
    return "$status"
}
# makeInRoot TARGET...: make in the clone, as a new user would run it; its status.
makeInRoot() { inRoot "$root" /bin/sh -c 'cd /root/robot && exec make "$@"' make "$@"; }
# What dpkg did to the project's package robot in the root, from dpkg's own log.
dpkgLog() { tail -n +$((dpkgLogStart + 1)) "$root/var/log/dpkg.log" 2>/dev/null || true; }
packageLog() { dpkgLog | grep -E ' (install|upgrade|remove|purge) robot:' || true; }

# dpkg's log so far is the bare root's own.
dpkgLogStart=$(wc -l <"$root/var/log/dpkg.log" 2>/dev/null || echo 0)
say "running make ${targets[*]} in the fresh root (the whole output is in $log while it runs)"
makeStart=$SECONDS
status=0
makeInRoot "${targets[@]}" || status=$?
makeTime=$((SECONDS - makeStart))

# make's targets change nothing of the system but what install-deps installs: the project's
# package never goes into the package database.
packageTouched="$(packageLog)"
if [ -n "$packageTouched" ]; then
    packageCheck="FAILED: make ${targets[*]} installed or removed the package robot (dpkg's log):
$packageTouched"
    status=1
else
    packageCheck="make ${targets[*]} neither installed nor removed the package robot (dpkg's log: $(dpkgLog | grep -c ' install ' || true) other packages installed)"
fi

# make run (or run-plain) alone is a newcomer's first run: it installs the group run and no
# other group's tools, builds no test program and leaves its screenshots.
firstRunCheck=
if [ "$status" -eq 0 ] && ! printf '%s\n' "${targets[@]}" | grep -qvxE 'run|run-plain'; then
    clone="$root/root/robot"
    problems=()
    for package in $(chroot "$root" /root/robot/scripts/install-deps.sh --list |
        awk '$1 != "run" { $1 = ""; print }'); do
        if packageInstalled --root "$root" "$package"; then problems+=("installed $package"); fi
    done
    while read -r program; do
        problems+=("built ${program#"$clone/"}")
    done < <(find "$clone"/build* -type f -name '*_test' 2>/dev/null)
    if ! compgen -G "$clone/out/screenshots/*.png" >/dev/null; then
        problems+=("left no screenshots in out/screenshots")
    fi
    if [ ${#problems[@]} -ne 0 ]; then
        firstRunCheck="FAILED: make ${targets[*]} $(printf '%s, ' "${problems[@]}" | sed 's/, $//')"
        status=1
    else
        firstRunCheck="make ${targets[*]} installed no package of another group, built no test program and left $(compgen -G "$clone/out/screenshots/*.png" | wc -l) screenshots"
    fi
fi

# After the whole suite, the real install of the package, here where nothing is lost by it:
# dpkg installs it, the installed robot_plain runs, dpkg removes it (make test-package-install).
installCheck=
if [ "$status" -eq 0 ] && [[ " ${targets[*]} " == *" test "* ]]; then
    echo "a throwaway root of scripts/test-fresh-root.sh: make test-package-install may run here" \
        >"$root/etc/robot-fresh-root"
    say "installing, running and removing the package in the fresh root (make test-package-install)"
    installStatus=0
    makeInRoot test-package-install || installStatus=$?
    installLog="$(packageLog)"
    if [ "$installStatus" -ne 0 ]; then
        installCheck="FAILED: make test-package-install exited with status $installStatus"
    elif ! grep -q ' install robot:' <<<"$installLog" || ! grep -q ' remove robot:' <<<"$installLog" ||
        packageInstalled --root "$root" robot; then
        installCheck="FAILED: make test-package-install passed, but dpkg's log does not show the package installed and removed, or it is still installed"
        installStatus=1
    else
        installCheck="make test-package-install installed, ran and removed the package"
    fi
    installCheck="$installCheck (dpkg's log of robot:
$installLog)"
    [ "$installStatus" -eq 0 ] || status=1
elif [[ " ${targets[*]} " == *" test "* ]]; then
    installCheck="make test-package-install not run: make ${targets[*]} failed"
fi

# The toolkit's packages on a root of their own (scripts/test-glui-packages.sh), with the probe
# that make test built as the picture to match.
gluiCheck=
if [ "$status" -eq 0 ] && [[ " ${targets[*]} " == *" test "* ]]; then
    say "the toolkit's packages alone in a second fresh root (scripts/test-glui-packages.sh)"
    clone="$root/root/robot"
    gluiStatus=0
    makeInRoot package || gluiStatus=$?
    if [ "$gluiStatus" -eq 0 ]; then
        freshRoot "$gluiRoot"
        check="$gluiRoot/root/glui-packages"
        mkdir -p "$check"
        cp "$clone"/build-glui/packages/*.deb "$clone"/glui/tests/glui_probe.{cpp,h} \
            "$clone"/scripts/{test-glui-packages.sh,lib.sh} "$check/"
        cp "$clone/build/glui/tests/glui_probe" "$check/glui_probe.in-tree"
        inRoot "$gluiRoot" /bin/bash /root/glui-packages/test-glui-packages.sh || gluiStatus=$?
    fi
    if [ "$gluiStatus" -eq 0 ]; then
        gluiCheck="the toolkit's packages, installed alone with apt in a second fresh root, built the probe four ways, each showing the in-tree probe's panel"
    else
        gluiCheck="FAILED: the toolkit's packages in a second fresh root (make package, scripts/test-glui-packages.sh): status $gluiStatus"
        status=1
    fi
fi

elapsed=$((SECONDS - start))
echo
echo "test-fresh-root: $suite ($arch) from $mirror, commit ${commit:0:12}"
ctestSummary <"$log" ||
    echo "test-fresh-root: no CTest summary: make did not get as far as ctest"
# What make downloaded, as apt said it.
grep -E '^Need to get ' "$log" | sed 's/^/test-fresh-root: apt: /' || true
echo "test-fresh-root: $packageCheck"
[ -z "$firstRunCheck" ] || echo "test-fresh-root: $firstRunCheck"
[ -z "$installCheck" ] || echo "test-fresh-root: $installCheck"
[ -z "$gluiCheck" ] || echo "test-fresh-root: $gluiCheck"
echo "test-fresh-root: make ${targets[*]} took $(took "$makeTime"); status $status after $(took "$elapsed") in all"
exit "$status"
