#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: crowded
# Two Wi-Fi adapters. While the first is connected and the second is down,
# the sample names the first. Then, with one sampler running all along, the
# first goes down and the second comes up and joins the 160 MHz WPA3 network
# on 6 GHz: the next samples follow it, and `pelorin sample` shows its band
# and primary channel as `iw` does. A pinned adapter is kept even when off,
# and a pinned name that is not there is named, never replaced. Leaves the
# first adapter up and the second down, as it found them.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
field() { jq -r --arg k "$1" 'if has($k) then .[$k] else "(absent)" end' "$2"; }

expect "the second adapter is down" "" "$(in_client ip -o link show "$RIG_SECOND_CLIENT" up)"
in_client "$PELORIN" sample --json > "$RIG_OUT/two-adapters.json"
expect "with the second down, the sample names" "$RIG_CLIENT" "$(field interfaceName "$RIG_OUT/two-adapters.json")"
expect "and its network" hwsim-ch36 "$(field networkName "$RIG_OUT/two-adapters.json")"

# One sampler for the whole swap, as the app keeps one.
start_watch "$RIG_OUT/watch-swap.txt" ip netns exec "$RIG_NS"
watch_shows 20 "\"interfaceName\":\"$RIG_CLIENT\"" "named $RIG_CLIENT"

wpa=$RIG_OUT/wpa-second.conf
printf '%s\n' "ctrl_interface=/run/rig/wpa-second" country=DE sae_pwe=1 sae_groups=19 'network={' " ssid=\"$RIG_WIDE_SSID\"" \
    ' key_mgmt=SAE' ' ieee80211w=2' " sae_password=\"$RIG_SAE_PASSWORD\"" ' scan_freq=6055' '}' > "$wpa"
started=$(now)
in_client ip link set "$RIG_CLIENT" down
in_client ip link set "$RIG_SECOND_CLIENT" up
in_client wpa_supplicant -B -i "$RIG_SECOND_CLIENT" -c "$wpa" -P /run/rig/wpa-second.pid -f "$RIG_OUT/wpa-second.log"
joined() { in_client wpa_cli -p /run/rig/wpa-second -i "$RIG_SECOND_CLIENT" status | grep -qx wpa_state=COMPLETED; }
if wait_until 45 joined; then
    echo "ok    $RIG_SECOND_CLIENT joined $RIG_WIDE_SSID (WPA3-SAE, 6 GHz) after $(took "$started" "$(now)") s"
else
    fail "$RIG_SECOND_CLIENT did not join $RIG_WIDE_SSID"; tail -n 15 "$RIG_OUT/wpa-second.log"
fi
watch_shows 20 "\"interfaceName\":\"$RIG_SECOND_CLIENT\",\"networkName\":\"$RIG_WIDE_SSID\"" \
    "followed to $RIG_SECOND_CLIENT on $RIG_WIDE_SSID"
stop_watch

in_client "$PELORIN" sample --json > "$RIG_OUT/second-adapter.json"
cat "$RIG_OUT/second-adapter.json"
link=$(iw_client dev "$RIG_SECOND_CLIENT" link)
info=$(iw_client dev "$RIG_SECOND_CLIENT" info)
echo "$info" | grep -E 'channel|ssid'
frequency=$(sed -n 's/^\s*freq: \([0-9]*\).*/\1/p' <<< "$link")
band="(not 6 GHz: $frequency MHz)"
[ "${frequency:-0}" -ge 5925 ] && band="6 GHz"
expect interfaceName "$RIG_SECOND_CLIENT" "$(field interfaceName "$RIG_OUT/second-adapter.json")"
expect networkName "$(sed -n 's/^\s*SSID: //p' <<< "$link")" "$(field networkName "$RIG_OUT/second-adapter.json")"
expect bssid "$(sed -n 's/^Connected to \([0-9a-f:]*\).*/\1/p' <<< "$link")" "$(field bssid "$RIG_OUT/second-adapter.json")"
expect bandLabel "$band" "$(field bandLabel "$RIG_OUT/second-adapter.json")"
# iw's primary channel ("channel 21 (6055 MHz), width: 160 MHz, center1: 6025 MHz"), not the centre.
expect channel "$(sed -n 's/^\s*channel \([0-9]*\) (.*/\1/p' <<< "$info")" \
    "$(field channel "$RIG_OUT/second-adapter.json")"
expect "iw's channel width" "160 MHz" "$(sed -n 's/.*width: \([0-9]* MHz\).*/\1/p' <<< "$info")"
expect signalDBm "$(sed -n 's/^\s*signal: \(-\?[0-9]*\) dBm/\1/p' <<< "$link")" \
    "$(field signalDBm "$RIG_OUT/second-adapter.json")"

# The adapter a sample read, whether it is there and on, and what it says.
adapter_state() { jq -r '"\(.interfaceName) hasAdapter=\(.hasAdapter) isPoweredOn=\(.isPoweredOn): \(.statusDescription)"' "$1"; }
# Pinned to the first adapter, which is down: off, although the second is connected.
in_client "$PELORIN" sample --json --interface "$RIG_CLIENT" > "$RIG_OUT/pinned-off.json"
expect "pinned to the adapter that is down" "$RIG_CLIENT hasAdapter=true isPoweredOn=false: Enable Wi-Fi to see live stats" \
    "$(adapter_state "$RIG_OUT/pinned-off.json")"
# A name this namespace does not have (wlan8 lives in the root namespace).
in_client "$PELORIN" sample --json --interface wlan8 > "$RIG_OUT/pinned-missing.json" 2> "$RIG_OUT/pinned-missing.err"
expect "pinned to a missing adapter: exit status" 1 "$?"
expect "pinned to a missing adapter: the sample" \
    "wlan8 hasAdapter=false isPoweredOn=false: Pelorin is set to watch wlan8, but this computer has no Wi-Fi adapter of that name." \
    "$(adapter_state "$RIG_OUT/pinned-missing.json")"
cat "$RIG_OUT/pinned-missing.err"
in_client "$PELORIN" scan --cached --json --interface wlan8 > "$RIG_OUT/pinned-missing-scan.json"
expect "pinned scan of a missing adapter: exit status" 1 "$?"
expect "pinned scan of a missing adapter" \
    "Pelorin is set to watch wlan8, but this computer has no Wi-Fi adapter of that name." \
    "$(field errorMessage "$RIG_OUT/pinned-missing-scan.json")"

# Back as found: the second adapter down, the first up (its wpa_supplicant rejoins).
kill "$(cat /run/rig/wpa-second.pid)" 2>/dev/null
in_client ip link set "$RIG_SECOND_CLIENT" down
in_client ip link set "$RIG_CLIENT" up
exit $((failures > 0))
