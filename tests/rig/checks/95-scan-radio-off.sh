#!/bin/bash
# SPDX-License-Identifier: MIT
# With the client's interface down, `pelorin scan --json` reports Wi-Fi off
# as JSON, without rows or recommendations, and exits 1.
set -u
ip netns exec "$RIG_NS" ip link set "$RIG_CLIENT" down
ip netns exec "$RIG_NS" "$PELORIN" scan --json > "$RIG_OUT/scan-off.json"
status=$?
cat "$RIG_OUT/scan-off.json"
[ $status -eq 1 ] || { echo "FAIL  exit status $status, expected 1"; exit 1; }
jq -e '.version == 1 and .errorMessage == "Wi-Fi is turned off." and .channels == []
       and .recommendedChannels == null and .freshScan == null' "$RIG_OUT/scan-off.json" > /dev/null \
    || { echo "FAIL  not the turned-off scan"; exit 1; }
echo "ok    turned-off scan"
