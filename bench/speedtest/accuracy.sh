#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Accuracy of the speed test on a shaped link, beside M-Lab's official JavaScript client. The fixture
# ndt7 server (TCPInfo only, as M-Lab's production servers send) runs in one network namespace; in
# another, `pelorin speedtest` and the official client (reference/, run unmodified in Node) take turns,
# the order swapped each run, over a veth pair shaped with tbf in both directions. Each run measures
# the link's plain-TCP goodput with iperf3 first, then runs both clients, and prints the figures, their
# ratios to iperf3 and each client's CPU seconds per GB moved (whole process, start-up included).
# Needs root, iproute2, iperf3, python3; installs Node and the reference when missing.
# Usage: bench/speedtest/accuracy.sh [build dir]
#   RATES="20 100" RUNS=1 to shorten; QUEUE_MS=50 for a 50 ms queue (default 20);
#   SERVER_CC=bbr for BBR in the server's namespace (default: the kernel's default there).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${1:-$ROOT/build}
RATES=${RATES:-"20 100 500 1000"}
RUNS=${RUNS:-3}
QUEUE_MS=${QUEUE_MS:-20}
SERVER_CC=${SERVER_CC:-}
HERE=$ROOT/bench/speedtest
CA=$ROOT/tests/speedtest/testdata/ca.pem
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
"$HERE/reference/ensure_installed.sh"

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
if [ -n "$SERVER_CC" ]; then
    ip netns exec "$SERVER_NS" sysctl -q -w net.ipv4.tcp_congestion_control="$SERVER_CC"
fi

ip netns exec "$SERVER_NS" "$BUILD/bench/speedtest/bench_ndt7_fixture" --address "$SERVER_IP" --port 4443 \
    >"$WORK/fixture.out" 2>/dev/null &
ip netns exec "$SERVER_NS" iperf3 --server --bind "$SERVER_IP" >/dev/null 2>&1 &
for _ in $(seq 50); do [ -s "$WORK/fixture.out" ] && break; sleep 0.1; done
LOCATE_URL=$(head -n 1 "$WORK/fixture.out")
DOWNLOAD_URL=$(sed -n 2p "$WORK/fixture.out")
SERVER=${DOWNLOAD_URL#wss://}
SERVER=${SERVER%%/*}
sleep 0.5

# tbf needs a bucket of at least one GSO packet; 10 ms of the rate, never under 128 KB.
shape() {
    local rate=$1 burst=$(( $1 * 1000000 / 8 / 100 ))
    [ "$burst" -lt 131072 ] && burst=131072
    tc -n "$SERVER_NS" qdisc replace dev pacc-server root tbf rate "${rate}mbit" burst "$burst" latency "${QUEUE_MS}ms"
    tc -n "$CLIENT_NS" qdisc replace dev pacc-client root tbf rate "${rate}mbit" burst "$burst" latency "${QUEUE_MS}ms"
}

run_pelorin() {
    ip netns exec "$CLIENT_NS" python3 "$HERE/run_client.py" "$BUILD/src/app/pelorin" speedtest --json \
        --locate-url "$LOCATE_URL" --ca-file "$CA" --store "$WORK/store.conf"
}
run_official() {
    ip netns exec "$CLIENT_NS" python3 "$HERE/run_client.py" node "$HERE/reference/ndt7_reference.js" \
        --server "$SERVER" --ca-file "$CA"
}

goodput() { # iperf3 JSON on stdin: receiver's Mbit/s
    python3 -c 'import json,sys; print(json.load(sys.stdin)["end"]["sum_received"]["bits_per_second"] / 1e6)'
}

echo "queue ${QUEUE_MS} ms, server congestion control: $(ip netns exec "$SERVER_NS" sysctl -n net.ipv4.tcp_congestion_control)"
printf "%-6s %-4s %9s %9s %7s %9s %7s %9s %9s %7s %9s %7s %8s %8s\n" rate run tcp-down pel-down ratio \
    off-down ratio tcp-up pel-up ratio off-up ratio pel-s/GB off-s/GB
turn=0
for rate in $RATES; do
    shape "$rate"
    for run in $(seq "$RUNS"); do
        turn=$((turn + 1))
        tcpDown=$(ip netns exec "$CLIENT_NS" iperf3 --client "$SERVER_IP" --reverse --time 10 --json | goodput)
        tcpUp=$(ip netns exec "$CLIENT_NS" iperf3 --client "$SERVER_IP" --time 10 --json | goodput)
        # Neither client always runs first, right after iperf3.
        if [ $((turn % 2)) -eq 1 ]; then order="pelorin official"; else order="official pelorin"; fi
        for client in $order; do "run_$client" >"$WORK/$client.json"; done
        python3 - "$rate" "$run" "$tcpDown" "$tcpUp" "$WORK/pelorin.json" "$WORK/official.json" <<'PY'
import json, sys
rate, run, tcp_down, tcp_up = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])

def figures(path):
    """(down, up, CPU s per GB moved) of one client's run_client.py line, or None when it failed."""
    result = json.load(open(path))
    down, up = result.get("downloadMbps"), result.get("uploadMbps")
    if down is None and isinstance(result.get("download"), dict):
        down, up = result["download"].get("mbps"), (result.get("upload") or {}).get("mbps")
    if down is None or up is None:
        return None
    gigabytes = (down + up) * 10 / 8 / 1000
    return down, up, result["cpuSeconds"] / gigabytes

ours, theirs = figures(sys.argv[5]), figures(sys.argv[6])
def cells(value, reference):
    return f"{value:9.1f} {value / reference:7.3f}" if value is not None else f"{'failed':>9} {'-':>7}"
line = f"{rate:<6} {run:<4} {tcp_down:9.1f} "
line += cells(ours and ours[0], tcp_down) + " " + cells(theirs and theirs[0], tcp_down) + f" {tcp_up:9.1f} "
line += cells(ours and ours[1], tcp_up) + " " + cells(theirs and theirs[1], tcp_up)
line += f" {ours[2] if ours else float('nan'):8.3f} {theirs[2] if theirs else float('nan'):8.3f}"
print(line)
PY
    done
done
