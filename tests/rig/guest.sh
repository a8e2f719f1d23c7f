#!/bin/bash
# SPDX-License-Identifier: MIT
# PID 1 of the rig's guest (started by run_rig.sh, never by hand): builds the
# Wi-Fi scene, runs the checks, writes results.txt and powers off.
#
# The base scene, built at boot: mac80211_hwsim with 14 radios under the DE
# regulatory domain (it allows 2.4 GHz channel 13 and 6 GHz access points,
# which the US domain does not). wlan0 to wlan5 are open access points on
# channels 1, 6, 6, 11, 36 and 149; wlan4 (channel 36, 802.11n/ac/ax at
# 80 MHz) is the client's network, with 10.77.36.1/24, a DHCP server (router
# option 10.77.36.1), an HTTP server on port 80 and nothing on port 53
# (refused). wlan6 is the client, in network namespace "sta", associated and
# with a DHCP lease; wlan7 is a second client radio in the same namespace,
# down. wlan8 to wlan13 wait for the crowded scene.
#
# The crowded scene adds the networks of a busy building: channel 13 with a
# hidden network beside it (wlan8), a 6 GHz WPA3-SAE network on channel 5
# (wlan9) and one 160 MHz wide around channel 15 with its primary channel
# on 21 (wlan10), and 30 more networks from three multi-BSS radios: 10 on
# channel 1 at full power (wlan11), 8 on channel 1 at 5 dBm (wlan12) and 12
# on channel 44 (wlan13). It is built before the first check whose file has
# the line "# rig-scene: crowded"; a check with "# rig-scene: base" must run
# before that.
#
# The desktop scene ("# rig-scene: networkmanager", networkmanager_scene.sh)
# hands the client to NetworkManager, with polkit on a system bus, and gives
# the checks an unprivileged user with a session of its own; the crowded
# networks go. Scenes only move forward (base, crowded, networkmanager; one
# may be left out), so `pelorin scan` sees exactly the base networks in the
# checks made for them. A check that needs more than the usual time for one
# check says so in a line "# rig-timeout: SECONDS".
#
# Each check runs in the root namespace with: PELORIN, RIG_SAMPLE_WATCH,
# RIG_NS (sta), RIG_CLIENT (wlan6), RIG_SECOND_CLIENT (wlan7), RIG_AP
# (wlan4), RIG_ROUTER (10.77.36.1), RIG_HOSTAPD (hostapd's control folder),
# RIG_WIDE_SSID and RIG_SAE_PASSWORD (the 160 MHz network and its password),
# RIG_OUT (a folder that the host can read afterwards). In the desktop scene
# also: RIG_USER and RIG_USER_ID (the user the app runs as), RIG_USER_HOME,
# RIG_USER_RUNTIME (its XDG_RUNTIME_DIR, with the session bus "bus" in it),
# RIG_NM_CONNECTION and RIG_NM_SECOND_CONNECTION (the profiles of hwsim-ch36
# and of RIG_SECOND_SSID behind RIG_SECOND_ROUTER), RIG_NM_START and
# RIG_NM_PID (to stop NetworkManager and start it again), RIG_NM_SUPPLICANT_CTRL
# (the control folder of NetworkManager's wpa_supplicant), RIG_DESKTOP,
# RIG_APP_PID and RIG_APP_LOG (the session's tray app, which the scene
# starts), RIG_SCAN_ROUNDS (how many scans the desktop scan check times).
# Exit 0 passes it.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
OUT=$1
RUN=/run/rig
mkdir -p "$RUN"
: > "$OUT/results.txt"
# shellcheck disable=SC1091
. "$OUT/guest.env"

export RIG_NS=sta RIG_CLIENT=wlan6 RIG_SECOND_CLIENT=wlan7 RIG_AP=wlan4 RIG_ROUTER=10.77.36.1 RIG_OUT=$OUT \
    RIG_HOSTAPD=$RUN/hostapd RIG_WIDE_SSID=hwsim-6g-160 RIG_SAE_PASSWORD=pelorin-rig PELORIN RIG_SAMPLE_WATCH
export RIG_USER_ID=1000 RIG_USER_HOME=$RUN/home RIG_USER_RUNTIME=/run/user/1000 RIG_SECOND_SSID=hwsim-ch1 \
    RIG_SECOND_ROUTER=10.77.1.1 RIG_NM_CONNECTION=rig-ch36 RIG_NM_SECOND_CONNECTION=rig-ch1 \
    RIG_NM_START=$RUN/networkmanager/start.sh RIG_NM_PID=$RUN/NetworkManager.pid RIG_NM_SUPPLICANT_CTRL=$RUN/wpa-nm \
    RIG_DESKTOP=$RUN/desktop RIG_APP_PID=$RUN/desktop-app.pid RIG_APP_LOG=$OUT/desktop-app.log
# shellcheck source=networkmanager_scene.sh
. "$(dirname "${BASH_SOURCE[0]}")/networkmanager_scene.sh"

seconds() { cut -d' ' -f1 /proc/uptime; }
say() { echo "[$(seconds)s] $*" >> "$OUT/setup.log"; }
in_client() { ip netns exec "$RIG_NS" "$@"; }
# wait_until SECONDS COMMAND...: retries every 0.2 s until SECONDS have passed on the clock
wait_until() {
    local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 )); shift
    until "$@" >/dev/null 2>&1; do
        [ "${EPOCHREALTIME/./}" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}
power_off() { sync; echo o > /proc/sysrq-trigger; sleep 10; }
setup_failed() {
    say "set-up failed: $*"
    for check in "${CHECKS[@]}"; do
        name=$(basename "$check" .sh)
        echo "set-up failed before the check could run: $*" > "$OUT/check-$name.log"
        echo "FAIL $name" >> "$OUT/results.txt"
    done
    power_off
}
ap_enabled() { hostapd_cli -p "$RUN/hostapd" -i "$1" status | grep -q state=ENABLED; }

# ap_config NAME SSID MODE CHANNEL: the lines every access point of the rig shares.
ap_config() {
    printf '%s\n' "interface=$1" driver=nl80211 "ctrl_interface=$RUN/hostapd" "ssid=$2" "hw_mode=$3" "channel=$4" \
        country_code=DE ieee80211d=1 wmm_enabled=1
}
# WPA3-SAE with hash-to-element and management frame protection, as 6 GHz requires;
# one group only, as each costs a second of emulated CPU at start.
sae_config() {
    printf '%s\n' ieee80211ax=1 wpa=2 wpa_key_mgmt=SAE rsn_pairwise=CCMP ieee80211w=2 sae_pwe=1 sae_groups=19 \
        "sae_password=$RIG_SAE_PASSWORD"
}
# multi_bss_config NAME PREFIX MODE CHANNEL COUNT: COUNT networks on one radio. They
# beacon once a second: scans here probe, and a hundred beacons a second would
# cost the emulated CPU more than the checks.
multi_bss_config() {
    ap_config "$1" "$2-0" "$3" "$4"
    printf '%s\n' ieee80211n=1 beacon_int=1000
    for index in $(seq 1 $(($5 - 1))); do printf '%s\n' "bss=$1-$index" "ssid=$2-$index"; done
}

say "guest up, kernel $(uname -r)"
# devtmpfs lacks these links; bash needs /dev/fd for process substitution.
ln -sfn /proc/self/fd /dev/fd
ln -sf /proc/self/fd/0 /dev/stdin; ln -sf /proc/self/fd/1 /dev/stdout; ln -sf /proc/self/fd/2 /dev/stderr
ip link set lo up
modprobe mac80211_hwsim radios=14 || setup_failed "modprobe mac80211_hwsim"
wait_until 10 test -e /sys/class/net/wlan13 || setup_failed "no wlan13"
# Without a country the world domain forbids starting anything on 5 GHz. Every
# access point and the client name the same country, so no country element of
# a beacon narrows the domain later.
iw reg set DE
wait_until 10 sh -c 'iw reg get | grep -q "country DE"' || say "regulatory domain DE not applied"

ip netns add "$RIG_NS" || setup_failed "client namespace"
for client in "$RIG_CLIENT" "$RIG_SECOND_CLIENT"; do
    iw phy "$(cat /sys/class/net/$client/phy80211/name)" set netns name "$RIG_NS" || setup_failed "$client's namespace"
done
in_client ip link set lo up

# name ssid hw_mode channel features
access_points="wlan0 hwsim-ch1 g 1 n
wlan1 hwsim-ch6-g g 6 -
wlan2 hwsim-ch6-n g 6 n
wlan3 hwsim-ch11 g 11 n,ax
wlan4 hwsim-ch36 a 36 n,ac,ax
wlan5 hwsim-ch149 a 149 n,ac"
configs=()
while read -r name ssid mode channel features; do
    config=$RUN/hostapd-$name.conf
    {
        ap_config "$name" "$ssid" "$mode" "$channel"
        [[ ,$features, == *,n,* ]] && echo ieee80211n=1
        if [[ ,$features, == *,ac,* ]]; then
            # 80 MHz around centre channel + 6 (42 for 36, 155 for 149)
            printf '%s\n' "ht_capab=[HT40+]" ieee80211ac=1 vht_oper_chwidth=1 "vht_oper_centr_freq_seg0_idx=$((channel + 6))"
        fi
        if [[ ,$features, == *,ax,* ]]; then
            echo ieee80211ax=1
            [ "$mode" = a ] && printf '%s\n' he_oper_chwidth=1 "he_oper_centr_freq_seg0_idx=$((channel + 6))"
        fi
    } > "$config"
    configs+=("$config")
done <<< "$access_points"
hostapd -B -P "$RUN/hostapd.pid" -f "$OUT/hostapd.log" "${configs[@]}" || setup_failed "hostapd"
for name in wlan0 wlan1 wlan2 wlan3 wlan4 wlan5; do
    wait_until 30 ap_enabled "$name" || setup_failed "access point $name did not start"
done
say "access points up"

ip addr add "$RIG_ROUTER/24" dev "$RIG_AP"
mkdir -p "$RUN/www" && echo "rig" > "$RUN/www/index.html"
printf '%s\n' "start 10.77.36.100" "end 10.77.36.150" "interface $RIG_AP" "lease_file $RUN/udhcpd.leases" \
    "pidfile $RUN/udhcpd.pid" "option subnet 255.255.255.0" "option router $RIG_ROUTER" "option lease 3600" \
    > "$RUN/udhcpd.conf"
: > "$RUN/udhcpd.leases"
busybox udhcpd "$RUN/udhcpd.conf"
busybox httpd -p "$RIG_ROUTER:80" -h "$RUN/www"

# scan_freq keeps wpa_supplicant from sweeping every channel, which takes
# tens of seconds under emulation.
printf '%s\n' "ctrl_interface=$RUN/wpa" country=DE 'network={' ' ssid="hwsim-ch36"' ' key_mgmt=NONE' \
    ' scan_freq=5180' '}' > "$RUN/wpa.conf"
in_client wpa_supplicant -B -i "$RIG_CLIENT" -c "$RUN/wpa.conf" -P "$RUN/wpa_supplicant.pid" -f "$OUT/wpa_supplicant.log" \
    || setup_failed "wpa_supplicant"
associated() { in_client wpa_cli -p "$RUN/wpa" -i "$RIG_CLIENT" status | grep -qx wpa_state=COMPLETED; }
wait_until 30 associated || setup_failed "the client did not associate"
say "client associated"

printf '%s\n' '#!/bin/sh' 'case "$1" in' \
    'bound|renew) ip -4 addr flush dev "$interface"; ip addr add "$ip/${mask:-24}" dev "$interface"' \
    '    [ -n "$router" ] && ip route replace default via "${router%% *}" dev "$interface" ;;' \
    'deconfig) ip -4 addr flush dev "$interface" ;;' 'esac' > "$RUN/udhcpc.sh"
chmod +x "$RUN/udhcpc.sh"
in_client busybox udhcpc -i "$RIG_CLIENT" -s "$RUN/udhcpc.sh" -q -n -t 10 -T 1 > "$OUT/udhcpc.log" 2>&1 \
    || setup_failed "DHCP"
# A little traffic, so that rate control has settled and the counters move.
in_client busybox ping -c 3 -i 0.2 -W 2 "$RIG_ROUTER" > /dev/null 2>&1
say "client has $(in_client ip -4 -o addr show dev "$RIG_CLIENT" | awk '{print $4}')"

# Prints why the crowded scene could not be built; empty when it stands.
build_crowded_scene() {
    {
        ap_config wlan8 hwsim-ch13 g 13
        printf '%s\n' ieee80211n=1 bss=wlan8-1 ssid=hwsim-hidden ignore_broadcast_ssid=1
    } > "$RUN/hostapd-wlan8.conf"
    { ap_config wlan9 hwsim-6g a 5; echo op_class=131; sae_config; } > "$RUN/hostapd-wlan9.conf"
    {
        ap_config wlan10 "$RIG_WIDE_SSID" a 21
        printf '%s\n' op_class=134 he_oper_chwidth=2 he_oper_centr_freq_seg0_idx=15
        sae_config
    } > "$RUN/hostapd-wlan10.conf"
    multi_bss_config wlan11 crowd-ch1 g 1 10 > "$RUN/hostapd-wlan11.conf"
    multi_bss_config wlan12 faint-ch1 g 1 8 > "$RUN/hostapd-wlan12.conf"
    multi_bss_config wlan13 crowd-ch44 a 44 12 > "$RUN/hostapd-wlan13.conf"
    # Further away: 5 dBm instead of 20, so channel 1's strongest and average part.
    iw phy "$(cat /sys/class/net/wlan12/phy80211/name)" set txpower fixed 500
    local name
    local version="$(hostapd -v 2>&1 | head -n1), kernel $(uname -r)"
    # The network a client joins gets a hostapd of its own: the one serving 30 networks
    # falls behind on its netlink events, and authentication frames get lost there.
    local -A groups=([crowded]="wlan8 wlan9 wlan11 wlan12 wlan13" [wide]="wlan10")
    for group in crowded wide; do
        local configs=()
        for name in ${groups[$group]}; do configs+=("$RUN/hostapd-$name.conf"); done
        if ! hostapd -B -P "$RUN/hostapd-$group.pid" -f "$OUT/hostapd-$group.log" "${configs[@]}" > /dev/null 2>&1; then
            echo "hostapd did not start ($version): $(grep -iE 'fail|not|invalid|error' "$OUT/hostapd-$group.log" \
                | tail -n 3 | tr '\n' ' ')"
            return
        fi
    done
    for name in wlan8 wlan9 wlan10 wlan11 wlan12 wlan13; do
        wait_until 60 ap_enabled "$name" || { echo "access point $name did not start ($version)"; return; }
    done
}
scene=base
# Why the current scene cannot serve its checks; empty when it stands.
scene_problem=""
# enter_scene NAME: moves the rig forward to that scene, once, and sets `problem`
# to why the check cannot run there (empty when it can).
scene_order="base crowded networkmanager"
enter_scene() {
    if [ "$1" != "$scene" ]; then
        local later=" $scene_order "
        later=${later#* $scene }
        if [[ " $later " != *" $1 "* ]]; then
            problem="the check needs the $1 scene, but the rig has moved on to the $scene scene"
            return
        fi
        say "building the $1 scene"
        scene=$1
        case "$1" in
            crowded) scene_problem=$(build_crowded_scene) ;;
            networkmanager)
                RIG_USER=$(rig_user_name); export RIG_USER
                scene_problem=$(build_networkmanager_scene)
                ;;
        esac
        say "$1 scene ${scene_problem:-up}"
    fi
    problem=$scene_problem
}

for check in "${CHECKS[@]}"; do
    name=$(basename "$check" .sh)
    wanted=$(sed -n 's/^# rig-scene: *\([a-z]*\).*/\1/p' "$check" | head -n1)
    # A check that needs longer than the others says so: "# rig-timeout: SECONDS".
    timeout_seconds=$(sed -n 's/^# rig-timeout: *\([0-9]*\).*/\1/p' "$check" | head -n1)
    problem=""
    [ -z "$wanted" ] || enter_scene "$wanted"
    say "check $name"
    if [ -n "$problem" ]; then
        echo "FAIL  scene: $problem" > "$OUT/check-$name.log"
        echo "FAIL $name" >> "$OUT/results.txt"
    elif timeout "${timeout_seconds:-$CHECK_TIMEOUT}" bash "$check" > "$OUT/check-$name.log" 2>&1; then
        echo "PASS $name" >> "$OUT/results.txt"
    else
        echo "FAIL $name" >> "$OUT/results.txt"
    fi
done
say "done"
power_off
