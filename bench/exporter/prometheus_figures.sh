#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The exporter as a fleet's Prometheus sees it: Debian's prometheus (on loopback, with a data folder of
# its own) scrapes one `pelorin exporter` (a sample every 10 s, scheduled speed tests off) every 15 s
# for MINUTES minutes. Prints the median and the slowest of Prometheus' own scrape_duration_seconds over
# the last 20 scrapes, and the exporter's resident memory and CPU share of one core over the run.
# On a machine without Wi-Fi (SOURCE=demo, the default there) the exporter serves the demo's link.
# Usage: prometheus_figures.sh [pelorin executable] [minutes (default 10)]
set -euo pipefail

pelorin=${1:-build/src/app/pelorin}
minutes=${2:-10}
source_option=()
if [ "${SOURCE:-}" = demo ] || ! compgen -G '/sys/class/net/*/wireless' >/dev/null; then
    source_option=(--demo)
fi
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

XDG_CONFIG_HOME=$work "$pelorin" exporter "${source_option[@]}" --listen 127.0.0.1:0 --interval 10 2>"$work/exporter.log" &
exporter=$!
pids+=("$exporter")
port=
for _ in $(seq 100); do
    port=$(grep -oE '127\.0\.0\.1:[0-9]+/metrics' "$work/exporter.log" | grep -oE ':[0-9]+' | tr -d : || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the exporter did not start: $(cat "$work/exporter.log")" >&2; exit 1; }

prometheus_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/prometheus.yml" <<CONFIG
scrape_configs:
  - job_name: pelorin
    scrape_interval: 15s
    static_configs:
      - targets: ['127.0.0.1:$port']
CONFIG
prometheus --config.file="$work/prometheus.yml" --storage.tsdb.path="$work/data" \
    --web.listen-address="127.0.0.1:$prometheus_port" >"$work/prometheus.log" 2>&1 &
pids+=("$!")

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$exporter/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$exporter/stat"; }
ticks_per_second=$(getconf CLK_TCK)

sleep 1
start_rss=$(rss_kib)
start_ticks=$(cpu_ticks)
start_time=$(date +%s.%N)
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
most_rss=$start_rss
end=$(($(date +%s) + minutes * 60))
while [ "$(date +%s)" -lt "$end" ]; do
    rss=$(rss_kib)
    [ "$rss" -gt "$most_rss" ] && most_rss=$rss
    sleep 5
done
end_ticks=$(cpu_ticks)
end_time=$(date +%s.%N)
end_rss=$(rss_kib)

# The last 20 scrapes as Prometheus timed them, in milliseconds.
durations=$(curl -sf "http://127.0.0.1:$prometheus_port/api/v1/query" \
    --data-urlencode 'query=scrape_duration_seconds{job="pelorin"}[5m]' \
    | python3 -c 'import json, sys
values = json.load(sys.stdin)["data"]["result"][0]["values"][-20:]
print(" ".join("%.3f" % (float(v) * 1000) for _, v in values))')

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v start="$start_time" -v stop="$end_time" \
    -v first="$start_rss" -v most="$most_rss" -v last="$end_rss" -v durations="$durations" \
    -v source="${source_option[*]:-the Wi-Fi of this computer}" 'BEGIN {
    wall = stop - start
    count = split(durations, d, " ")
    for (i = 1; i <= count; ++i) for (j = i + 1; j <= count; ++j) if (d[j] + 0 < d[i] + 0) { t = d[i]; d[i] = d[j]; d[j] = t }
    median = count % 2 ? d[(count + 1) / 2] : (d[count / 2] + d[count / 2 + 1]) / 2
    printf "source: %s; %.0f s\n", source, wall
    printf "scrape_duration_seconds of the last %d scrapes: median %.3f ms, slowest %.3f ms\n", count, median, d[count]
    printf "CPU: %.2f s, %.3f %% of one core\n", ticks / hz, 100 * ticks / hz / wall
    printf "RSS: %.1f MB after the first sample, %.1f MB most, %.1f MB at the end\n", first / 1024, most / 1024, last / 1024
}'
echo "load average at the start: $load_at_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
