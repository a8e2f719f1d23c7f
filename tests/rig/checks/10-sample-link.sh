#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: base
# `pelorin sample --json` on the associated client agrees with iw and ip:
# interface, SSID, BSSID, band, channel, signal, noise, tx rate and PHY,
# local address; and it finds the router and measures a latency to it.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"

# iw's tx rate in whole Mbps (halves away from zero) and the PHY its flags name.
tx_rate() { in_client iw dev "$RIG_CLIENT" station dump | sed -n 's/^\s*tx bitrate:\s*\([0-9.]*\) MBit\/s.*/\1/p' | head -n1 \
    | awk '{ printf "%d\n", $1 + 0.5 }'; }
tx_phy() {
    local line; line=$(in_client iw dev "$RIG_CLIENT" station dump | grep -m1 'tx bitrate:')
    case "$line" in
        *EHT-MCS*) echo "802.11be" ;; *HE-MCS*) echo "802.11ax" ;; *VHT-MCS*) echo "802.11ac" ;;
        *MCS*) echo "802.11n" ;; *) echo legacy ;;
    esac
}

# Rate control moves the tx rate with nearly every frame, so iw watches it the whole
# time the sample runs; any rate it saw then is a fair answer. On a slow guest iw can
# miss the rate of the moment the sample read, so a rate iw never saw gets up to two
# more samples before it counts as wrong.
watch_rates() { while :; do echo "$(tx_rate) $(tx_phy)"; done; }
for attempt in 1 2 3; do
    watch_rates > "$RIG_OUT/rates-seen.txt" &
    watcher=$!
    sleep 0.5
    in_client "$PELORIN" sample --json > "$RIG_OUT/sample.json" || { echo "FAIL  pelorin sample exited $?"; kill $watcher; exit 1; }
    sleep 0.5
    kill $watcher; wait $watcher 2>/dev/null
    mapfile -t seen_rates < <(cut -d' ' -f1 "$RIG_OUT/rates-seen.txt" | grep . | sort -un)
    mapfile -t seen_phys < <(cut -d' ' -f2- "$RIG_OUT/rates-seen.txt" | grep . | sort -u)
    sampled_rate=$(jq -r '.linkRateMbps' "$RIG_OUT/sample.json")
    printf '%s\n' "${seen_rates[@]}" | grep -qxF -- "$sampled_rate" && break
    echo "sample $attempt read $sampled_rate Mbps, iw saw ${seen_rates[*]}: sampling again"
done
# one_of VALUE CANDIDATES...: VALUE when it is among them, else the candidates joined
one_of() { local value=$1 candidate; shift
    for candidate in "$@"; do [ "$candidate" = "$value" ] && { echo "$value"; return; }; done
    local IFS=/; echo "one of $*"; }
cat "$RIG_OUT/sample.json"
field() { jq -r --arg k "$1" 'if has($k) then .[$k] else "(absent)" end' "$RIG_OUT/sample.json"; }

link=$(in_client iw dev "$RIG_CLIENT" link)
info=$(in_client iw dev "$RIG_CLIENT" info)
survey=$(in_client iw dev "$RIG_CLIENT" survey dump)
frequency=$(sed -n 's/^\s*freq: \([0-9]*\).*/\1/p' <<< "$link")
channel=$(sed -n 's/^\s*channel \([0-9]*\) (.*/\1/p' <<< "$info")
band="--"
if [ "$frequency" -ge 2400 ] && [ "$frequency" -lt 2500 ]; then band="2.4 GHz"
elif [ "$frequency" -ge 5925 ]; then band="6 GHz"
elif [ "$frequency" -ge 5000 ]; then band="5 GHz"; fi
# The survey entry of the link's own frequency (hwsim never marks one in use).
noise=$(awk -v f="$frequency" '/frequency:/ { current = $2 } /noise:/ && current == f { print $2; exit }' <<< "$survey")

expect interfaceName "$RIG_CLIENT" "$(field interfaceName)"
expect networkName "$(sed -n 's/^\s*SSID: //p' <<< "$link")" "$(field networkName)"
expect bssid "$(sed -n 's/^Connected to \([0-9a-f:]*\).*/\1/p' <<< "$link")" "$(field bssid)"
expect bandLabel "$band" "$(field bandLabel)"
expect channel "$channel" "$(field channel)"
expect signalDBm "$(sed -n 's/^\s*signal: \(-\?[0-9]*\) dBm/\1/p' <<< "$link")" "$(field signalDBm)"
expect noiseDBm "$noise" "$(field noiseDBm)"
expect isNoiseEstimated false "$(field isNoiseEstimated)"
expect version 1 "$(field version)"
rate=$(field linkRateMbps)
expect linkRateMbps "$(one_of "$rate" "${seen_rates[@]}")" "$rate"
phy=$(field phyMode)
# iw names no legacy PHY; a legacy rate must read as one of a, b or g.
legacy=legacy; case "$phy" in 802.11a|802.11b|802.11g) legacy=$phy ;; esac
expect phyMode "$(one_of "$phy" "${seen_phys[@]/#legacy/$legacy}")" "$phy"
expect localIPAddress "$(in_client ip -4 -o addr show dev "$RIG_CLIENT" | awk '{ split($4, a, "/"); print a[1] }')" \
    "$(field localIPAddress)"
expect routerAddress "$RIG_ROUTER" "$(field routerAddress)"
ping_ms=$(field pingMS)
if awk -v p="$ping_ms" 'BEGIN { exit !(p + 0 > 0 && p + 0 < 1000) }'; then
    echo "ok    pingMS: $ping_ms"
else
    echo "FAIL  pingMS: expected a latency, got '$ping_ms'"; failures=$((failures + 1))
fi
exit $((failures > 0))
