#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: crowded
# Figures from the kernel Wi-Fi rig's crowded scene (40 networks over 12 radios),
# run as its only check:
#   RIG_CHECKS=bench/channels/rig_scan_figures.sh RIG_CHECK_TIMEOUT=300 PELORIN=build/src/app/pelorin \
#       tests/rig/run_rig.sh
# Once iw lists every network: the periodic read as the app makes it every 12 s
# (bench_channel_scan --live, 50 reads in one process: median and slowest); the
# refresh button's scan as root, joining a scan of 24 channels that iw started;
# the same as an unprivileged user, who gets what the kernel has. Each figure is
# taken three times. The kernel forgets a network 30 s after it last answered, so
# every round scans the scene again first.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/rig/check_lib.sh"
bench=$(dirname "$PELORIN")/../../bench/channels/bench_channel_scan
networks_in() { jq '[.channels[].networkCount] | add' "$1"; }

for round in 1 2 3; do
    echo "== round $round"
    scan_crowded_scene > /dev/null
    echo "iw lists $(listed_in_dump "$RIG_OUT/crowd-iw.txt" | wc -l) networks"
    echo "periodic read: $(in_client "$bench" --live)"

    started=$(now)
    in_client setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all "$PELORIN" scan --json \
        > "$RIG_OUT/figures-unprivileged.json"
    finished=$(now)
    echo "on-demand scan, unprivileged: $(took "$started" "$finished") s," \
        "$(networks_in "$RIG_OUT/figures-unprivileged.json") networks"

    iw_client dev "$RIG_CLIENT" scan trigger freq $(seq 2412 5 2472) 5180 5200 5220 5240 $(seq 5745 20 5825) \
        5975 6055 > /dev/null || echo "iw could not start a scan"
    started=$(now)
    in_client "$PELORIN" scan --json > "$RIG_OUT/figures-fresh.json"
    finished=$(now)
    echo "on-demand scan joining a running scan: $(took "$started" "$finished") s," \
        "$(networks_in "$RIG_OUT/figures-fresh.json") networks ($(jq -r .freshScan "$RIG_OUT/figures-fresh.json"))"
done
