#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: base
# `pelorin scan --json` after a scan of the rig's five channels: one row per
# band and channel with the counts, strongest and average signal that
# `iw scan dump` shows, and 1 and 11 (2.4 GHz), 40 and 44 (5 GHz)
# recommended. A scan already running is joined and its results awaited;
# without CAP_NET_ADMIN (and no NetworkManager here) the kernel's cache is
# read at once; as root pelorin starts a full sweep of its own, which takes
# longer than its 10 s wait here.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"

# Scanning named frequencies takes about a second here, a full sweep ~37 s.
# One dump right after a scan may miss late answers: scan again until all six show.
for attempt in 1 2 3; do
    in_client iw dev "$RIG_CLIENT" scan freq 2412 2437 2462 5180 5745 > /dev/null 2>&1
    listed=$(in_client iw dev "$RIG_CLIENT" scan dump | grep -c '^BSS')
    echo "iw scan $attempt: $listed networks"
    [ "$listed" -ge 6 ] && break
done

# Twenty channels take a few seconds here: pelorin finds that scan running
# and waits for its results instead of starting another.
in_client iw dev "$RIG_CLIENT" scan trigger freq 2412 2417 2422 2427 2432 2437 2442 2447 2452 2457 2462 \
    5180 5200 5220 5240 5745 5765 5785 5805 5825 > /dev/null || echo "iw could not start the 20-channel scan"
started=$(now)
in_client "$PELORIN" scan --json > "$RIG_OUT/scan.json"
status=$?
finished=$(now)
echo "on-demand scan joining a running one (wait, dump) took $(took "$started" "$finished") s"
cat "$RIG_OUT/scan.json"
expect "exit status" 0 "$status"
in_client iw dev "$RIG_CLIENT" scan dump > "$RIG_OUT/iw-scan-dump.txt"

expect "rows as iw's dump shows them" "$(rows_from_iw "$RIG_OUT/iw-scan-dump.txt" | tr '\n' ';')" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')"
expect "rows of the rig" "2.4GHz 6 2;2.4GHz 1 1;2.4GHz 11 1;5GHz 36 1;5GHz 149 1;" \
    "$(rows_from_pelorin "$RIG_OUT/scan.json" | cut -d' ' -f1-3 | tr '\n' ';')"
expect "order of the rows" "2.4 GHz-6 2.4 GHz-1 2.4 GHz-11 5 GHz-36 5 GHz-149" \
    "$(jq -r '[.channels[] | "\(.bandLabel)-\(.channel)"] | join(" ")' "$RIG_OUT/scan.json")"
expect "2.4 GHz recommendation" "1,11" "$(jq -r '.recommendedChannels["2.4 GHz"] | join(",")' "$RIG_OUT/scan.json")"
expect "5 GHz recommendation" "40,44" "$(jq -r '.recommendedChannels["5 GHz"] | join(",")' "$RIG_OUT/scan.json")"
expect "the running scan's results were awaited" resultsArrived "$(jq -r .freshScan "$RIG_OUT/scan.json")"

# Without privileges nothing can start a scan here: the cache is read at once.
started=$(now)
in_client setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all "$PELORIN" scan --json \
    > "$RIG_OUT/scan-unprivileged.json"
status=$?
finished=$(now)
echo "unprivileged scan took $(took "$started" "$finished") s"
expect "unprivileged exit status" 0 "$status"
expect "unprivileged: no new scan" notTriggered "$(jq -r .freshScan "$RIG_OUT/scan-unprivileged.json")"
expect "unprivileged: the same rows" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')" \
    "$(rows_from_pelorin "$RIG_OUT/scan-unprivileged.json" | tr '\n' ';')"

# The periodic read: the cache only, as the app does every 12 seconds.
started=$(now)
in_client "$PELORIN" scan --cached --json > "$RIG_OUT/scan-cached.json"
finished=$(now)
echo "cached read, whole process, took $(took "$started" "$finished") s"
expect "cached read: no freshScan" null "$(jq -r .freshScan "$RIG_OUT/scan-cached.json")"
expect "cached read: the same rows" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')" \
    "$(rows_from_pelorin "$RIG_OUT/scan-cached.json" | tr '\n' ';')"

# The kernel drops a network it has not heard for 30 s, and on a busy host the
# steps above take that long: hear all six again first (a flushing scan keeps
# only what it hears), so the last step's rows do not depend on that clock.
for attempt in 1 2 3; do
    in_client iw dev "$RIG_CLIENT" scan flush freq 2412 2437 2462 5180 5745 > /dev/null 2>&1
    [ "$(in_client iw dev "$RIG_CLIENT" scan dump | grep -c '^BSS')" -ge 6 ] && break
done

# Nothing running: as root pelorin starts a full sweep itself (about 40 s
# under emulation) and reads the cache when its 10 s wait is over.
started=$(now)
in_client "$PELORIN" scan --json > "$RIG_OUT/scan-own-trigger.json"
finished=$(now)
echo "on-demand scan with its own trigger took $(took "$started" "$finished") s"
expect "own trigger: a scan started and outlasted the wait" timedOut "$(jq -r .freshScan "$RIG_OUT/scan-own-trigger.json")"
expect "own trigger: the rows stay" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')" \
    "$(rows_from_pelorin "$RIG_OUT/scan-own-trigger.json" | tr '\n' ';')"

[ $failures -eq 0 ]
