#!/bin/bash
# SPDX-License-Identifier: MIT
# A computer without Wi-Fi: with the radios removed, `pelorin sample` and
# `pelorin scan` say there is no Wi-Fi adapter (not that Wi-Fi is off), and
# so they do with the whole Wi-Fi stack unloaded. Then an adapter appears,
# as a USB dongle does: a sampler that has been running all along finds it
# at its next sample. Runs last: it takes the rig apart.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
field() { jq -r --arg k "$1" 'if has($k) then .[$k] else "(absent)" end' "$2"; }

no_adapter() { # where ("radios removed"...), then runs pelorin in the client's namespace
    in_client "$PELORIN" sample --json > "$RIG_OUT/no-adapter-sample.json"
    expect "$1: sample exit status" 0 "$?"
    expect "$1: the sample" "hasAdapter=false isPoweredOn=false offline: This computer has no Wi-Fi adapter." \
        "$(jq -r '"hasAdapter=\(.hasAdapter) isPoweredOn=\(.isPoweredOn) \(.status): \(.statusDescription)"' \
            "$RIG_OUT/no-adapter-sample.json")"
    expect "$1: nothing read" "null null null null 0 null" \
        "$(jq -r '"\(.interfaceName) \(.networkName) \(.signalDBm) \(.routerAddress) \(.qualityScore) \(.pingMS)"' \
            "$RIG_OUT/no-adapter-sample.json")"
    in_client "$PELORIN" scan --json > "$RIG_OUT/no-adapter-scan.json"
    expect "$1: scan exit status" 1 "$?"
    expect "$1: the scan" "This computer has no Wi-Fi adapter. []" \
        "$(jq -r '"\(.errorMessage) \(.channels)"' "$RIG_OUT/no-adapter-scan.json")"
}

# The daemons go first, so they do not busy themselves with vanishing interfaces.
for daemon in /run/rig/*.pid; do kill "$(cat "$daemon")" 2>/dev/null; done
rmmod mac80211_hwsim || fail "mac80211_hwsim could not be removed"
no_adapter "radios removed"
rmmod mac80211 cfg80211 || fail "the Wi-Fi stack could not be unloaded"
no_adapter "no Wi-Fi stack"

# A sampler runs from before the adapter is there (in the root namespace, where new radios appear).
start_watch "$RIG_OUT/watch-plug.txt"
watch_shows 20 '"networkName":"No Wi-Fi adapter"' "reported no adapter"
modprobe mac80211_hwsim radios=1 || fail "mac80211_hwsim could not be loaded again"
wait_until 10 test -e /sys/class/net/wlan0 && ip link set wlan0 up
watch_shows 20 '"interfaceName":"wlan0"' "found the new adapter wlan0"
stop_watch
exit $((failures > 0))
