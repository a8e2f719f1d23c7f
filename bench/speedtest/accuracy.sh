#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Accuracy of the speed test on a shaped link. The fixture ndt7 server (TCPInfo only, as M-Lab's
# production servers send) runs in one network namespace, `pelorin speedtest` in another, joined by
# a veth pair shaped with tbf in both directions. Each run measures the link's plain-TCP goodput with
# iperf3 first, then runs one speed test, and prints both. Needs root, iproute2, iperf3, python3.
# Usage: bench/speedtest/accuracy.sh [build dir]   (RATES="20 100" RUNS=1 to shorten)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${1:-$ROOT/build}
RATES=${RATES:-"20 100 500 1000"}
RUNS=${RUNS:-3}
SERVER_NS=pelorin-accuracy-server
CLIENT_NS=pelorin-accuracy-client
SERVER_IP=10.201.0.1
CLIENT_IP=10.201.0.2
WORK=$(mktemp -d)

cleanup() {
    # The namespaces take their processes' sockets with them; the processes go first.
    for pid in $(ip netns pids "$SERVER_NS" 2>/dev/null) $(ip netns pids "$CLIENT_NS" 2>/dev/null); do
        kill "$pid" 2>/dev/null || true
    done
    ip netns del "$SERVER_NS" 2>/dev/null || true
    ip netns del "$CLIENT_NS" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
cleanup_leftovers() { ip netns del "$SERVER_NS" 2>/dev/null || true; ip netns del "$CLIENT_NS" 2>/dev/null || true; }
cleanup_leftovers

for tool in ip tc iperf3 python3; do
    command -v "$tool" >/dev/null || { echo "accuracy.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$BUILD/bench/speedtest/bench_ndt7_fixture" ] && [ -x "$BUILD/src/app/pelorin" ] \
    || { echo "accuracy.sh: build bench_ndt7_fixture and pelorin in $BUILD first" >&2; exit 1; }

ip netns add "$SERVER_NS"
ip netns add "$CLIENT_NS"
ip link add pacc-server type veth peer name pacc-client
ip link set pacc-server netns "$SERVER_NS"
ip link set pacc-client netns "$CLIENT_NS"
ip -n "$SERVER_NS" addr add "$SERVER_IP/24" dev pacc-server
ip -n "$CLIENT_NS" addr add "$CLIENT_IP/24" dev pacc-client
for ns in "$SERVER_NS" "$CLIENT_NS"; do ip -n "$ns" link set lo up; done
ip -n "$SERVER_NS" link set pacc-server up
ip -n "$CLIENT_NS" link set pacc-client up

ip netns exec "$SERVER_NS" "$BUILD/bench/speedtest/bench_ndt7_fixture" --address "$SERVER_IP" --port 4443 \
    >"$WORK/fixture.out" 2>/dev/null &
ip netns exec "$SERVER_NS" iperf3 --server --bind "$SERVER_IP" >/dev/null 2>&1 &
for _ in $(seq 50); do [ -s "$WORK/fixture.out" ] && break; sleep 0.1; done
LOCATE_URL=$(head -n 1 "$WORK/fixture.out")
sleep 0.5

# tbf needs a bucket of at least one GSO packet; 10 ms of the rate, never under 128 KB.
shape() {
    local rate=$1 burst=$(( $1 * 1000000 / 8 / 100 ))
    [ "$burst" -lt 131072 ] && burst=131072
    tc -n "$SERVER_NS" qdisc replace dev pacc-server root tbf rate "${rate}mbit" burst "$burst" latency 20ms
    tc -n "$CLIENT_NS" qdisc replace dev pacc-client root tbf rate "${rate}mbit" burst "$burst" latency 20ms
}

goodput() { # iperf3 JSON on stdin: receiver's Mbit/s
    python3 -c 'import json,sys; print(json.load(sys.stdin)["end"]["sum_received"]["bits_per_second"] / 1e6)'
}

printf "%-6s %-4s %12s %12s %8s %12s %12s %8s\n" rate run tcp-down ndt7-down ratio tcp-up ndt7-up ratio
for rate in $RATES; do
    shape "$rate"
    for run in $(seq "$RUNS"); do
        tcpDown=$(ip netns exec "$CLIENT_NS" iperf3 --client "$SERVER_IP" --reverse --time 10 --json | goodput)
        tcpUp=$(ip netns exec "$CLIENT_NS" iperf3 --client "$SERVER_IP" --time 10 --json | goodput)
        ip netns exec "$CLIENT_NS" "$BUILD/src/app/pelorin" speedtest --json --locate-url "$LOCATE_URL" \
            --ca-file "$ROOT/tests/speedtest/testdata/ca.pem" --store "$WORK/store.conf" \
            >"$WORK/result.json" 2>/dev/null || true
        python3 - "$rate" "$run" "$tcpDown" "$tcpUp" "$WORK/result.json" <<'PY'
import json, sys
rate, run, tcp_down, tcp_up, path = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
try:
    result = json.load(open(path))
    down, up = result["downloadMbps"], result["uploadMbps"]
except (ValueError, KeyError):
    print(f"{rate:<6} {run:<4} the speed test failed: {open(path).read().strip()}")
    sys.exit(0)
print(f"{rate:<6} {run:<4} {tcp_down:12.1f} {down:12.1f} {down / tcp_down:8.3f} {tcp_up:12.1f} {up:12.1f} {up / tcp_up:8.3f}")
PY
    done
done
