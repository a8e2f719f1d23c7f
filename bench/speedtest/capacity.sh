#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Loopback capacity of the ndt7 engine beside M-Lab's official JavaScript client (@m-lab/ndt7, run
# unmodified in Node, see reference/): both against the same fixture server in its own process,
# unshaped, interleaved round by round (the order swapped each round), since this machine is shared
# and noisy. Prints one line per client and round (Mbit/s and client CPU seconds per GB, each
# direction; the load average before the run), then the medians and our share of the reference's.
# Usage: bench/speedtest/capacity.sh [build dir]   (ROUNDS=5 for more rounds)
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${1:-$ROOT/build}
ROUNDS=${ROUNDS:-3}
CA="$ROOT/tests/speedtest/testdata/ca.pem"
WORK=$(mktemp -d)
FIXTURE_PID=

cleanup() {
    [ -n "$FIXTURE_PID" ] && kill "$FIXTURE_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

for program in bench_ndt7_fixture bench_ndt7_client; do
    [ -x "$BUILD/bench/speedtest/$program" ] \
        || { echo "capacity.sh: build $program in $BUILD first" >&2; exit 1; }
done
command -v python3 >/dev/null || { echo "capacity.sh: python3 is missing" >&2; exit 1; }
"$HERE/reference/ensure_installed.sh"

"$BUILD/bench/speedtest/bench_ndt7_fixture" --duration-ms 10000 >"$WORK/fixture.out" 2>/dev/null &
FIXTURE_PID=$!
for _ in $(seq 50); do [ "$(wc -l <"$WORK/fixture.out")" -ge 2 ] && break; sleep 0.1; done
DOWNLOAD_URL=$(sed -n 2p "$WORK/fixture.out")
UPLOAD_URL=${DOWNLOAD_URL%/download}/upload
SERVER=${DOWNLOAD_URL#wss://}
SERVER=${SERVER%%/*}

run_pelorin() {
    python3 "$HERE/run_client.py" "$BUILD/bench/speedtest/bench_ndt7_client" \
        --download "$DOWNLOAD_URL" --upload "$UPLOAD_URL" --ca-file "$CA"
}
run_official() {
    python3 "$HERE/run_client.py" node "$HERE/reference/ndt7_reference.js" --server "$SERVER" --ca-file "$CA"
}

python3 "$HERE/summarize_clients.py" --header
for round in $(seq "$ROUNDS"); do
    if [ $((round % 2)) -eq 1 ]; then order="pelorin official"; else order="official pelorin"; fi
    for client in $order; do
        load=$(cut -d' ' -f1 /proc/loadavg)
        "run_$client" | python3 -c 'import json,sys; r=json.load(sys.stdin); r["round"]=int(sys.argv[1]); r["load"]=float(sys.argv[2]); print(json.dumps(r))' "$round" "$load" \
            >>"$WORK/results.jsonl"
        tail -n 1 "$WORK/results.jsonl" | python3 "$HERE/summarize_clients.py" --row
    done
done
echo
python3 "$HERE/summarize_clients.py" --summary <"$WORK/results.jsonl"
