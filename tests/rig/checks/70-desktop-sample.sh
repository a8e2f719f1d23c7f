#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: networkmanager
# NetworkManager owns the link and Pelorin runs as an ordinary user (no
# capabilities). `pelorin sample --json` as that user shows the network as
# the kernel sees it (`iw`: SSID, BSSID, channel, band, signal) and the
# addresses as NetworkManager holds them (`nmcli`: the IPv4 address and
# gateway of the device).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../desktop_lib.sh"

expect "the user's effective capabilities" 0000000000000000 \
    "$(as_user sed -n 's/^CapEff:\s*//p' /proc/self/status)"
expect "the user may not start an nl80211 scan" "Operation not permitted" \
    "$(as_user "$(command -v iw)" dev "$RIG_CLIENT" scan trigger 2>&1 | grep -o 'Operation not permitted')"
expect "NetworkManager's connection on $RIG_CLIENT" "$RIG_NM_CONNECTION" "$(nm -g GENERAL.CONNECTION device show "$RIG_CLIENT")"

as_user "$PELORIN" sample --json > "$RIG_OUT/desktop-sample.json" || fail "pelorin sample exited $?"
cat "$RIG_OUT/desktop-sample.json"
sample() { json_field "$1" "$RIG_OUT/desktop-sample.json"; }

read_kernel_link
read -r channel band <<< "$(channel_of "$(link_field freq)")"
expect interfaceName "$RIG_CLIENT" "$(sample interfaceName)"
expect networkName "$(link_field ssid)" "$(sample networkName)"
expect bssid "$(link_field bssid)" "$(sample bssid)"
expect channel "$channel" "$(sample channel)"
expect bandLabel "$band" "$(sample bandLabel)"
expect signalDBm "$(link_field signal)" "$(sample signalDBm)"
# NetworkManager's address ("10.77.36.123/24" in its terse form) and gateway, in one answer.
addresses=$(nm -g IP4.ADDRESS,IP4.GATEWAY device show "$RIG_CLIENT")
expect localIPAddress "$(sed -n 1p <<< "$addresses" | cut -d/ -f1)" "$(sample localIPAddress)"
expect routerAddress "$(sed -n 2p <<< "$addresses")" "$(sample routerAddress)"
exit $((failures > 0))
