#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: crowded
# `pelorin scan` in a busy building: 40 networks and more over many radios,
# 2.4 GHz channel 13 (allowed in Germany), a hidden network, two 6 GHz
# networks, one of them 160 MHz wide. The rows, strongest and average signals
# must be those the check works out itself from `iw scan dump`, a hidden
# network counts once, 6 GHz rows carry their own channel numbers and the
# wide network its primary channel; the recommendations follow the rule (a
# channel that is no candidate, like 13, adds load to none). The figures for
# this scene come from bench/channels/rig_scan_figures.sh.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"

scan_crowded_scene

# The periodic read, against dumps taken just before and after it: entries may come
# and go meanwhile, so the comparison counts only when both dumps agree.
for attempt in 1 2 3; do
    iw_client dev "$RIG_CLIENT" scan dump > "$RIG_OUT/crowd-iw-before.txt"
    in_client "$PELORIN" scan --cached --json > "$RIG_OUT/crowd-scan.json"
    iw_client dev "$RIG_CLIENT" scan dump > "$RIG_OUT/crowd-iw.txt"
    [ "$(rows_from_iw "$RIG_OUT/crowd-iw-before.txt")" == "$(rows_from_iw "$RIG_OUT/crowd-iw.txt")" ] && break
    echo "the kernel's list changed during read $attempt; again"
done
cat "$RIG_OUT/crowd-scan.json"
iw_rows=$(rows_from_iw "$RIG_OUT/crowd-iw.txt")
pelorin_rows=$(rows_from_pelorin "$RIG_OUT/crowd-scan.json")
expect "rows as iw's dump shows them" "$(tr '\n' ';' <<< "$iw_rows")" "$(tr '\n' ';' <<< "$pelorin_rows")"
networks=$(awk '{ n += $3 } END { print n + 0 }' <<< "$pelorin_rows")
if [ "$networks" -ge 40 ]; then echo "ok    networks in the scan: $networks"; else fail "networks in the scan: $networks, expected 40 or more"; fi
expect "rows of the crowded scene" \
    "2.4GHz 1 19;2.4GHz 6 2;2.4GHz 13 2;2.4GHz 11 1;5GHz 44 12;5GHz 36 1;5GHz 149 1;6GHz 5 1;6GHz 21 1;" \
    "$(cut -d' ' -f1-3 <<< "$pelorin_rows" | tr '\n' ';')"
expect "order of the rows" \
    "2.4 GHz-1 2.4 GHz-6 2.4 GHz-13 2.4 GHz-11 5 GHz-44 5 GHz-36 5 GHz-149 6 GHz-5 6 GHz-21" \
    "$(jq -r '[.channels[] | "\(.bandLabel)-\(.channel)"] | join(" ")' "$RIG_OUT/crowd-scan.json")"

# Channel 1 mixes networks at 20 dBm and at 5 dBm: the average is not the strongest.
read -r _ _ _ strongest average < <(grep '^2.4GHz 1 ' <<< "$pelorin_rows")
if [ "${average:-0}" -lt "${strongest:-0}" ]; then
    echo "ok    channel 1: strongest $strongest dBm, average $average dBm"
else
    fail "channel 1: strongest ${strongest:-?} and average ${average:-?} should differ"
fi
expect "the hidden network is listed twice by iw" 2 "$(grep -c "^BSS $hidden_bssid" "$RIG_OUT/crowd-iw.txt")"
expect "channel 13 counts the hidden network once" "2" "$(awk '$1 == "2.4GHz" && $2 == 13 { print $3 }' <<< "$pelorin_rows")"

# The wide network: 160 MHz around channel 15, reported at its primary channel 21, where iw lists it.
wide=$(hostapd_cli -p "$RIG_HOSTAPD" -i wlan10 status)
expect "the wide network's width (hostapd: he_oper_chwidth)" "2 (160 MHz)" \
    "$(sed -n 's/^he_oper_chwidth=//p' <<< "$wide") (160 MHz)"
wide_bssid=$(sed -n 's/^bssid\[0\]=//p' <<< "$wide")
expect "iw lists the wide network at" 6055 \
    "$(awk -v b="$wide_bssid" '/^BSS / { on = (substr($2, 1, 17) == b) } on && /^[ \t]*freq: / { print $2 + 0; exit }' "$RIG_OUT/crowd-iw.txt")"
expect "no row at the wide network's centre channel 15" "" "$(awk '$1 == "6GHz" && $2 == 15' <<< "$pelorin_rows")"

expect "2.4 GHz recommendation by the rule" "$(recommend_from_rows 2.4GHz <<< "$iw_rows")" \
    "$(jq -r '.recommendedChannels["2.4 GHz"] | join(",")' "$RIG_OUT/crowd-scan.json")"
expect "2.4 GHz recommendation of the scene" 11 "$(jq -r '.recommendedChannels["2.4 GHz"] | join(",")' "$RIG_OUT/crowd-scan.json")"
expect "5 GHz recommendation by the rule" "$(recommend_from_rows 5GHz <<< "$iw_rows")" \
    "$(jq -r '.recommendedChannels["5 GHz"] | join(",")' "$RIG_OUT/crowd-scan.json")"
expect "5 GHz recommendation of the scene" "40,48" "$(jq -r '.recommendedChannels["5 GHz"] | join(",")' "$RIG_OUT/crowd-scan.json")"

exit $((failures > 0))
