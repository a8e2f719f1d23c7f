#!/bin/bash
# SPDX-License-Identifier: MIT
# With the client's interface down, the sample reports the radio off. Runs
# last: it leaves the client down.
set -u
ip netns exec "$RIG_NS" ip link set "$RIG_CLIENT" down
ip netns exec "$RIG_NS" "$PELORIN" sample --json > "$RIG_OUT/sample-off.json" || { echo "FAIL  pelorin sample exited $?"; exit 1; }
cat "$RIG_OUT/sample-off.json"
jq -e '.version == 1 and .isPoweredOn == false and .status == "offline"
       and .networkName == null and .routerAddress == null and .pingMS == null and .signalDBm == null
       and .statusDescription == "Enable Wi-Fi to see live stats"' "$RIG_OUT/sample-off.json" > /dev/null \
    || { echo "FAIL  not the powered-off snapshot"; exit 1; }
echo "ok    powered-off snapshot"
