#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The exporter left running as a user service would: `pelorin exporter` at a 10 s interval with one
# scrape every 15 s, for MINUTES minutes. Prints its resident memory (after the first sample, and the
# most and the last over the run) and its CPU share of one core over the run.
# On a machine without Wi-Fi (SOURCE=demo, the default there) it serves the demo's simulated link.
# Usage: footprint.sh [pelorin executable] [minutes (default 10)]
set -euo pipefail

pelorin=${1:-build/src/app/pelorin}
minutes=${2:-10}
source_option=()
if [ "${SOURCE:-}" = demo ] || ! compgen -G '/sys/class/net/*/wireless' >/dev/null; then
    source_option=(--demo)
fi
log=$(mktemp)
config=$(mktemp -d)
XDG_CONFIG_HOME=$config "$pelorin" exporter "${source_option[@]}" --listen 127.0.0.1:0 --interval 10 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$log" "$config"' EXIT

port=
for _ in $(seq 100); do
    port=$(grep -oE '127\.0\.0\.1:[0-9]+/metrics' "$log" | grep -oE ':[0-9]+' | tr -d : || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the exporter did not start: $(cat "$log")" >&2; exit 1; }

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)

sleep 1
start_rss=$(rss_kib)
start_ticks=$(cpu_ticks)
start_time=$(date +%s.%N)
most_rss=$start_rss
scrapes=0
end=$(($(date +%s) + minutes * 60))
while [ "$(date +%s)" -lt "$end" ]; do
    curl -sf "http://127.0.0.1:$port/metrics" >/dev/null && scrapes=$((scrapes + 1))
    rss=$(rss_kib)
    [ "$rss" -gt "$most_rss" ] && most_rss=$rss
    sleep 15
done
end_ticks=$(cpu_ticks)
end_time=$(date +%s.%N)
end_rss=$(rss_kib)

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v start="$start_time" -v stop="$end_time" \
    -v first="$start_rss" -v most="$most_rss" -v last="$end_rss" -v scrapes="$scrapes" \
    -v source="${source_option[*]:-the Wi-Fi of this computer}" 'BEGIN {
    wall = stop - start
    printf "source: %s; %d scrapes over %.0f s\n", source, scrapes, wall
    printf "CPU: %.2f s, %.3f %% of one core\n", ticks / hz, 100 * ticks / hz / wall
    printf "RSS: %.1f MB after the first sample, %.1f MB most, %.1f MB at the end\n", first / 1024, most / 1024, last / 1024
}'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
