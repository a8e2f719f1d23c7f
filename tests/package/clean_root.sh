#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves the Debian package on a clean Debian 12: a fresh minbase root from debootstrap, the
# package installed there with apt (which brings its dependencies), `pelorin --version`,
# `pelorin sample --json` and the app under Xvfb run inside it, then the package purged and
# the root compared with its state before: nothing of Pelorin may be left.
# Usage: clean_root.sh <package.deb, or the directory scripts/package writes it to>
# Needs root, debootstrap and the Debian mirror; it takes minutes, so ctest runs it only with
# PELORIN_PACKAGE_TEST=1 (scripts/package --prove sets it) and skips (77) otherwise, saying why.
# The pristine root is kept as a tarball in $PELORIN_ROOT_CACHE (default ~/.cache/pelorin) and
# unpacked afresh for every run.
set -euo pipefail

deb=$1
[ -d "$deb" ] && deb=$(ls "$deb"/pelorin_*.deb 2>/dev/null | head -1)
skip() { echo "SKIP: $*"; exit 77; }
[ "${PELORIN_PACKAGE_TEST:-}" = 1 ] \
    || skip "the clean-root package test downloads Debian 12 from the mirror and takes minutes; run scripts/package --prove"
[ "$(id -u)" -eq 0 ] || skip "the clean-root package test needs root (debootstrap, chroot, mounts)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (package debootstrap)"
[ -n "$deb" ] && [ -r "$deb" ] || { echo "FAIL: no package at $1 (scripts/package builds it)"; exit 1; }
deb=$(realpath "$deb")

mirror=${PELORIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${PELORIN_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelorin}
pristine=$cache/bookworm-minbase.tar
root=$(mktemp -d /tmp/pelorin-clean-root.XXXXXX)
cleanup() {
    for mount in proc sys dev/pts dev; do umount "$root/$mount" 2>/dev/null || true; done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

if [ ! -s "$pristine" ]; then
    echo "Making a Debian 12 minbase root with debootstrap (once; kept in $cache)"
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 \
        || { echo "FAIL: debootstrap failed, see $cache/debootstrap.log"; exit 1; }
    tar -C "$root" -cf "$pristine.part" . && mv "$pristine.part" "$pristine"
    rm -rf --one-file-system "${root:?}"/*
fi
tar -C "$root" -xf "$pristine"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

# What the clean root holds before: every path outside the package manager's own books,
# caches, logs and the user's home.
snapshot() {
    (cd "$root" && find . -xdev \
        -path ./proc -prune -o -path ./sys -prune -o -path ./dev -prune -o -path ./tmp -prune -o \
        -path ./root -prune -o -path ./var/lib/apt -prune -o -path ./var/lib/dpkg -prune -o \
        -path ./var/cache -prune -o -path ./var/log -prune -o -path ./run -prune -o -print | sort)
}

# Xvfb for the app's own run is a tool of this test, not of the package: installed before the snapshot.
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null
before=$(snapshot)

cp "$deb" "$root/tmp/pelorin.deb"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/pelorin.deb >/dev/null \
    || { echo "FAIL: the package does not install on a clean Debian 12"; exit 1; }
echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version}' pelorin)"

in_root pelorin --version
sample=$(in_root pelorin sample --json) && status=0 || status=$?
echo "pelorin sample --json (exit $status): $sample"
grep -q '"version": *1' <<< "$sample" || { echo "FAIL: pelorin sample --json printed no JSON"; exit 1; }

# The tray app under Xvfb, as an installed user would start it: alive after 5 s, no missing module.
app_log=$(in_root env XDG_CONFIG_HOME=/tmp/config xvfb-run -a timeout 8 pelorin --demo 2>&1) && status=0 || status=$?
[ "$status" -eq 124 ] || { echo "FAIL: the app ended early (exit $status): $app_log"; exit 1; }
if grep -qiE 'module .* is not installed|could not load the qt platform plugin|cannot load library' <<< "$app_log"; then
    echo "FAIL: the app misses a part at run time: $app_log"
    exit 1
fi
echo "the app ran under Xvfb until stopped"

in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pelorin >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y -qq >/dev/null
left=$(comm -13 <(echo "$before") <(snapshot))
if [ -n "$left" ]; then
    echo "FAIL: left behind after purge:"
    echo "$left"
    exit 1
fi
echo "purged: nothing of Pelorin is left outside the user's own files"
