#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Boots Debian's kernel in qemu with mac80211_hwsim: access points run by
# hostapd, one client associated by wpa_supplicant in its own network
# namespace. Then every check script runs inside the guest, one after the
# other, and this prints each one's result. Nothing leaves the guest: it has
# no network card.
#
# Environment:
#   PELORIN      the pelorin executable to test (required)
#   RIG_SAMPLE_WATCH  the sampler that keeps running while checks swap adapters
#                (default: rig_sample_watch in the build tree beside PELORIN)
#   RIG_CHECKS   check scripts to run, in order (default: checks/*.sh beside this file)
#   RIG_OUT      folder for the guest's logs (default: a temporary one, removed afterwards)
#   RIG_TIMEOUT  seconds for the whole guest run (default 840)
#   RIG_CHECK_TIMEOUT  seconds for one check (default 150)
#   RIG_SCAN_ROUNDS  how many on-demand scans through NetworkManager the desktop
#                scan check times (default 1; 10 for the figures of median and slowest)
# Exit: 0 all checks passed, 1 a check failed or the guest broke, 77 this
# machine cannot boot the rig (the reason is printed).
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SKIP=77

# Every reason to skip is a package that scripts/test installs: under CI=true it must be there.
skip() {
    if [ "${CI:-}" = true ]; then
        echo "rig: FAILED: $* (scripts/test installs it, and CI=true)"
        exit 1
    fi
    echo "rig: SKIPPED: $*"
    exit $SKIP
}

[ -n "${PELORIN:-}" ] && [ -x "$PELORIN" ] || { echo "rig: PELORIN must name the pelorin executable"; exit 1; }
PELORIN=$(readlink -f "$PELORIN")
command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (package qemu-system-x86)"
for tool in busybox hostapd wpa_supplicant iw ip modinfo jq; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (see TEST_PACKAGES in scripts/common.sh)"
done
# The list is read whole first: busybox writes it one name at a time, and under pipefail a grep -q that
# stops at the match would fail the pipe with SIGPIPE whenever busybox had names left to write.
APPLETS=$(busybox --list 2>/dev/null)
grep -qx udhcpd <<< "$APPLETS" || skip "busybox has no udhcpd (package busybox-static)"
ldd "$(command -v busybox)" >/dev/null 2>&1 \
    && skip "busybox is dynamically linked; the initramfs needs busybox-static"

# The newest installed kernel image that ships mac80211_hwsim.
KERNEL_VERSION=""
for version in $(ls /lib/modules 2>/dev/null | sort -V); do
    [ -r "/boot/vmlinuz-$version" ] && modinfo -k "$version" -n mac80211_hwsim >/dev/null 2>&1 \
        && KERNEL_VERSION=$version
done
[ -n "$KERNEL_VERSION" ] || skip "no readable kernel image with mac80211_hwsim in /boot (package linux-image-amd64)"

if [ -n "${RIG_CHECKS:-}" ]; then
    read -r -a CHECKS <<< "$RIG_CHECKS"
else
    CHECKS=("$HERE"/checks/*.sh)
fi
for index in "${!CHECKS[@]}"; do
    CHECKS[$index]=$(readlink -f "${CHECKS[$index]}")
done
# The desktop scene's stack, when a check asks for it.
if grep -qx '# rig-scene: networkmanager' "${CHECKS[@]}"; then
    for tool in NetworkManager nmcli dbus-daemon /usr/lib/polkit-1/polkitd setpriv; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (see TEST_PACKAGES in scripts/common.sh)"
    done
fi

WORK=$(mktemp -d)
if [ -n "${RIG_OUT:-}" ]; then
    OUT=$(readlink -f "$RIG_OUT")
    mkdir -p "$OUT"
    find "$OUT" -mindepth 1 -delete
else
    OUT="$WORK/out"
    mkdir -p "$OUT"
fi
trap 'rm -rf "$WORK"' EXIT

# The initramfs: static busybox and the modules that mount this machine's
# root over virtio 9p, read-only, under a tmpfs overlay.
MODULES="virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci netfs fscache 9pnet 9pnet_virtio 9p overlay"
INITRD="$WORK/initrd"
mkdir -p "$INITRD"/{bin,modules,proc,sys,dev,newroot}
cp "$(command -v busybox)" "$INITRD/bin/busybox"
for module in $MODULES; do
    path=$(modinfo -k "$KERNEL_VERSION" -n "$module" 2>/dev/null) || continue # some are built in
    case "$path" in
        *.ko) cp "$path" "$INITRD/modules/$module.ko" ;;
        *.ko.xz) xz -dc "$path" > "$INITRD/modules/$module.ko" ;;
        *.ko.zst) zstd -qdc "$path" > "$INITRD/modules/$module.ko" ;;
        *) continue ;;
    esac
    echo "$module" >> "$INITRD/modules/order"
done
cat > "$INITRD/init" <<INIT
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc; mount -t sysfs sysfs /sys; mount -t devtmpfs devtmpfs /dev
for module in \$(cat /modules/order); do insmod /modules/\$module.ko 2>/dev/null; done
mkdir -p /lower /rw
mount -t 9p -o trans=virtio,version=9p2000.L,ro,msize=262144,cache=loose host /lower || { echo "rig: cannot mount the host root"; poweroff -f; }
mount -t tmpfs -o mode=755 tmpfs /rw && mkdir -p /rw/upper /rw/work
mount -t overlay -o lowerdir=/lower,upperdir=/rw/upper,workdir=/rw/work overlay /newroot || { echo "rig: no overlay"; poweroff -f; }
mount -t tmpfs -o mode=755 tmpfs /newroot/run
mkdir -p /newroot/rig-out
mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 out /newroot/rig-out || { echo "rig: cannot mount the output folder"; poweroff -f; }
for directory in dev proc sys; do mount --move /\$directory /newroot/\$directory; done
exec switch_root /newroot /bin/bash "$HERE/guest.sh" /rig-out
INIT
chmod +x "$INITRD/init"
(cd "$INITRD" && find . | busybox cpio -o -H newc 2>/dev/null) > "$WORK/initrd.cpio"

RIG_SAMPLE_WATCH=$(readlink -f "${RIG_SAMPLE_WATCH:-$(dirname "$PELORIN")/../../tests/platform/rig_sample_watch}")
{
    printf 'PELORIN=%q\n' "$PELORIN"
    printf 'RIG_SAMPLE_WATCH=%q\n' "$RIG_SAMPLE_WATCH"
    printf 'CHECK_TIMEOUT=%q\n' "${RIG_CHECK_TIMEOUT:-150}"
    printf 'export RIG_SCAN_ROUNDS=%q\n' "${RIG_SCAN_ROUNDS:-1}"
    printf 'CHECKS=(%s)\n' "$(printf '%q ' "${CHECKS[@]}")"
} > "$OUT/guest.env"

echo "rig: booting $KERNEL_VERSION under qemu (TCG); ${#CHECKS[@]} check(s); logs in $OUT"
started=$(date +%s)
# KVM is not used: on these machines /dev/kvm exists but hangs a stock kernel.
# no_timer_check: on a busy host the emulated timer can miss the kernel's boot-time
# check, which then panics ("IO-APIC + timer doesn't work!").
timeout --kill-after=5 "${RIG_TIMEOUT:-840}" qemu-system-x86_64 -accel tcg -cpu max -m 1024 -smp 1 \
    -nodefaults -no-user-config -nographic -serial stdio -no-reboot \
    -kernel "/boot/vmlinuz-$KERNEL_VERSION" -initrd "$WORK/initrd.cpio" \
    -append "console=ttyS0 panic=-1 quiet loglevel=3 no_timer_check" \
    -virtfs local,path=/,mount_tag=host,security_model=none,readonly=on,multidevs=remap \
    -virtfs local,path="$OUT",mount_tag=out,security_model=none,multidevs=remap \
    < /dev/null > "$OUT/console.txt" 2>&1
qemu_status=$?
echo "rig: guest ran $(( $(date +%s) - started )) s (qemu exit $qemu_status)"

if [ ! -s "$OUT/results.txt" ]; then
    echo "rig: the guest reported no result; its console:"
    tail -n 40 "$OUT/console.txt" | sed 's/^/  | /'
    [ -s "$OUT/setup.log" ] && { echo "rig: set-up log:"; tail -n 20 "$OUT/setup.log" | sed 's/^/  | /'; }
    exit 1
fi
failed=0
while read -r verdict name; do
    echo "rig: $verdict $name"
    sed 's/^/  | /' "$OUT/check-$name.log" 2>/dev/null
    [ "$verdict" = PASS ] || failed=1
done < "$OUT/results.txt"
if [ "$(wc -l < "$OUT/results.txt")" -ne "${#CHECKS[@]}" ]; then
    echo "rig: only $(wc -l < "$OUT/results.txt") of ${#CHECKS[@]} checks reported"
    failed=1
fi
exit $failed
