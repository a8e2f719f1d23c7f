#!/bin/bash
# SPDX-License-Identifier: MIT
# PID 1 of the rig's guest (started by run_rig.sh, never by hand): builds the
# Wi-Fi scene, runs the checks, writes results.txt and powers off.
#
# The scene: mac80211_hwsim with 7 radios. wlan0 to wlan5 are open access
# points; wlan4 (channel 36, 802.11n/ac/ax at 80 MHz) is the client's
# network, with 10.77.36.1/24, a DHCP server (router option 10.77.36.1), an
# HTTP server on port 80 and nothing on port 53 (refused). wlan6 is the
# client, in network namespace "sta", associated and with a DHCP lease.
#
# Each check runs in the root namespace with: PELORIN, RIG_NS (sta),
# RIG_CLIENT (wlan6), RIG_AP (wlan4), RIG_ROUTER (10.77.36.1), RIG_OUT (a
# folder that the host can read afterwards). Exit 0 passes it.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
OUT=$1
RUN=/run/rig
mkdir -p "$RUN"
: > "$OUT/results.txt"
# shellcheck disable=SC1091
. "$OUT/guest.env"

export RIG_NS=sta RIG_CLIENT=wlan6 RIG_AP=wlan4 RIG_ROUTER=10.77.36.1 RIG_OUT=$OUT PELORIN

seconds() { cut -d' ' -f1 /proc/uptime; }
say() { echo "[$(seconds)s] $*" >> "$OUT/setup.log"; }
in_client() { ip netns exec "$RIG_NS" "$@"; }
# wait_until SECONDS COMMAND...: retries every 0.2 s
wait_until() {
    local tries=$(( $1 * 5 )); shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1)); [ $tries -le 0 ] && return 1; sleep 0.2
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

say "guest up, kernel $(uname -r)"
# devtmpfs lacks these links; bash needs /dev/fd for process substitution.
ln -sfn /proc/self/fd /dev/fd
ln -sf /proc/self/fd/0 /dev/stdin; ln -sf /proc/self/fd/1 /dev/stdout; ln -sf /proc/self/fd/2 /dev/stderr
ip link set lo up
modprobe mac80211_hwsim radios=7 || setup_failed "modprobe mac80211_hwsim"
wait_until 10 test -e /sys/class/net/$RIG_CLIENT || setup_failed "no $RIG_CLIENT"
# Without a country the world domain forbids starting anything on 5 GHz.
iw reg set US
wait_until 10 sh -c 'iw reg get | grep -q "country US"' || say "regulatory domain US not applied"

client_phy=$(cat /sys/class/net/$RIG_CLIENT/phy80211/name)
ip netns add "$RIG_NS" && iw phy "$client_phy" set netns name "$RIG_NS" || setup_failed "client namespace"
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
        printf '%s\n' "interface=$name" driver=nl80211 "ctrl_interface=$RUN/hostapd" "ssid=$ssid" \
            "hw_mode=$mode" "channel=$channel" country_code=US ieee80211d=1 wmm_enabled=1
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
hostapd -B -f "$OUT/hostapd.log" "${configs[@]}" || setup_failed "hostapd"
for name in wlan0 wlan1 wlan2 wlan3 wlan4 wlan5; do
    wait_until 30 sh -c "hostapd_cli -p $RUN/hostapd -i $name status | grep -q state=ENABLED" \
        || setup_failed "access point $name did not start"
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
printf '%s\n' "ctrl_interface=$RUN/wpa" country=US 'network={' ' ssid="hwsim-ch36"' ' key_mgmt=NONE' \
    ' scan_freq=5180' '}' > "$RUN/wpa.conf"
in_client wpa_supplicant -B -i "$RIG_CLIENT" -c "$RUN/wpa.conf" -f "$OUT/wpa_supplicant.log" \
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

for check in "${CHECKS[@]}"; do
    name=$(basename "$check" .sh)
    say "check $name"
    if timeout "$CHECK_TIMEOUT" bash "$check" > "$OUT/check-$name.log" 2>&1; then
        echo "PASS $name" >> "$OUT/results.txt"
    else
        echo "FAIL $name" >> "$OUT/results.txt"
    fi
done
say "done"
power_off
