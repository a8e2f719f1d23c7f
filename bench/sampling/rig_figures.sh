#!/bin/bash
# SPDX-License-Identifier: MIT
# Figures from the kernel Wi-Fi rig, run as its only check:
#   RIG_CHECKS=bench/sampling/rig_figures.sh RIG_CHECK_TIMEOUT=200 PELORIN=build/src/app/pelorin \
#       tests/rig/run_rig.sh
# Time per sample (bench_sample inside the client's namespace), then the latency
# probe's reading beside ping's round trip to the same router: as the rig stands
# (port 53 refused) and with 20 ms of netem delay on the access point. Each round
# takes one sample and sends one ping right after it, so both see the link alike.
set -u
in_client() { ip netns exec "$RIG_NS" "$@"; }
bench=$(dirname "$PELORIN")/../../bench/sampling/bench_sample
rounds=15

echo "== time per sample (100 samples)"
in_client "$bench" 100

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.2f (n=%d)\n", v[int((NR + 1) / 2)], NR; else print "none" }'; }
compare() {
    echo "== $1"
    local probes=() pings=() i
    for i in $(seq $rounds); do
        probes+=("$(in_client "$PELORIN" sample --json | jq -r '.pingMS // empty')")
        pings+=("$(in_client busybox ping -c 1 -W 2 "$RIG_ROUTER" | sed -n 's/.*time=\([0-9.]*\) ms.*/\1/p')")
    done
    echo "probe median ms: $(printf '%s\n' "${probes[@]}" | grep . | median)"
    echo "ping median ms:  $(printf '%s\n' "${pings[@]}" | grep . | median)"
    echo "ping median ms, 20 back to back: $(in_client busybox ping -c 20 -i 0.2 -W 2 "$RIG_ROUTER" \
        | sed -n 's/.*time=\([0-9.]*\) ms.*/\1/p' | median)"
}

compare "router as is: port 53 refused"
tc qdisc add dev "$RIG_AP" root netem delay 20ms || { echo "no netem here"; exit 1; }
compare "with netem delay 20 ms on the access point ($RIG_AP)"
tc qdisc del dev "$RIG_AP" root
