#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: base
# `pelorin scan --json` after a scan of the rig's five channels: one row per
# band and channel with the counts, strongest and average signal that
# `iw scan dump` shows, and 1 and 11 (2.4 GHz), 40 and 44 (5 GHz)
# recommended. A scan already running is joined and its results awaited;
# without CAP_NET_ADMIN (and no NetworkManager here) the kernel's cache is
# read at once; as root pelorin starts a sweep of its own and waits up to 10 s
# for its end. Each scan pelorin waits for is ended by this check at a moment
# it chooses, or judged by when the kernel says it ended: no step depends on
# how fast the emulated guest happens to be.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"

# start_pelorin_scan PREFIX: `pelorin scan --json` as root in the background, the
# JSON in PREFIX.json and its debug lines about the scan trigger in PREFIX.log.
start_pelorin_scan() {
    in_client env QT_LOGGING_RULES="pelorin.platform.debug=true" "$PELORIN" scan --json > "$1.json" 2> "$1.log" &
    pelorin_pid=$!
}

# Scanning named frequencies takes about a second here, a full sweep ~37 s.
# One dump right after a scan may miss late answers: scan again until all six
# show. The kernel also drops a network it has not heard for 30 s, and on a busy
# host a few steps take that long: before each step that reads rows, hear all
# six again (a flushing scan keeps only what it hears), so that no step's rows
# depend on that clock.
hear_all_six() {
    local attempt listed
    for attempt in 1 2 3; do
        in_client iw dev "$RIG_CLIENT" scan flush freq 2412 2437 2462 5180 5745 > /dev/null 2>&1
        listed=$(in_client iw dev "$RIG_CLIENT" scan dump | grep -c '^BSS')
        echo "iw scan $attempt: $listed networks"
        [ "$listed" -ge 6 ] && return
    done
}

hear_all_six

# A scan already running: iw sweeps every channel (far longer than the steps
# here), pelorin finds it running and waits for it, and the check ends it once
# pelorin has joined. pelorin must then return with the results: a wait that
# ignored the scan's end would run to its 10 s and say timedOut.
in_client iw dev "$RIG_CLIENT" scan trigger > /dev/null || echo "iw could not start its sweep"
started=$(now)
start_pelorin_scan "$RIG_OUT/scan"
if wait_until 30 grep -q "nl80211 scan trigger on $RIG_CLIENT: Device or resource busy" "$RIG_OUT/scan.log"; then
    echo "pelorin joined iw's sweep after $(took "$started" "$(now)") s; ending the sweep"
    in_client iw dev "$RIG_CLIENT" scan abort > /dev/null 2>&1
fi
wait "$pelorin_pid"
status=$?
finished=$(now)
echo "on-demand scan joining a running one (wait, dump) took $(took "$started" "$finished") s"
cat "$RIG_OUT/scan.json"
expect "exit status" 0 "$status"
expect "joined: the kernel refused pelorin's own scan" 1 \
    "$(grep -c "nl80211 scan trigger on $RIG_CLIENT: Device or resource busy" "$RIG_OUT/scan.log")"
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
hear_all_six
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
hear_all_six
started=$(now)
in_client "$PELORIN" scan --cached --json > "$RIG_OUT/scan-cached.json"
finished=$(now)
echo "cached read, whole process, took $(took "$started" "$finished") s"
expect "cached read: no freshScan" null "$(jq -r .freshScan "$RIG_OUT/scan-cached.json")"
expect "cached read: the same rows" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')" \
    "$(rows_from_pelorin "$RIG_OUT/scan-cached.json" | tr '\n' ';')"

hear_all_six

# Nothing running: as root pelorin starts a sweep itself. The check ends it
# once the kernel has taken pelorin's request: pelorin returns then, with the
# rows it had.
started=$(now)
start_pelorin_scan "$RIG_OUT/scan-own-trigger"
if wait_until 30 grep -q "nl80211 scan trigger on $RIG_CLIENT: started" "$RIG_OUT/scan-own-trigger.log"; then
    in_client iw dev "$RIG_CLIENT" scan abort > /dev/null 2>&1
fi
wait "$pelorin_pid"
finished=$(now)
echo "on-demand scan with its own trigger, ended by the check, took $(took "$started" "$finished") s"
expect "own trigger: the kernel took pelorin's request" 1 \
    "$(grep -c "nl80211 scan trigger on $RIG_CLIENT: started" "$RIG_OUT/scan-own-trigger.log")"
expect "own trigger: its end was awaited" resultsArrived "$(jq -r .freshScan "$RIG_OUT/scan-own-trigger.json")"
expect "own trigger: the rows stay" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')" \
    "$(rows_from_pelorin "$RIG_OUT/scan-own-trigger.json" | tr '\n' ';')"

# Its own sweep left alone: what pelorin says must agree with when the kernel
# says the sweep ended, counted from its start: before the 10 s wait ran out,
# resultsArrived; after it (or not yet), timedOut after the whole wait. Within
# a quarter second of the wait's end either is right.
wait_seconds=10
hear_all_six
in_client iw event -t > "$RIG_OUT/scan-events.txt" 2>&1 &
events_pid=$!
sleep 0.5
started=$(now)
start_pelorin_scan "$RIG_OUT/scan-own-sweep"
wait "$pelorin_pid"
finished=$(now)
sleep 0.5
kill "$events_pid" 2>/dev/null; wait "$events_pid" 2>/dev/null
in_client iw dev "$RIG_CLIENT" scan abort > /dev/null 2>&1
sweep_seconds=$(awk -v dev="$RIG_CLIENT" '
    $2 == dev && / scan started/ && !start { start = $1 + 0 }
    $2 == dev && / scan (finished|aborted)/ && start && !end { end = $1 + 0 }
    END { if (start && end) printf "%.2f", end - start; else if (start) print "running"; else print "none" }' \
    "$RIG_OUT/scan-events.txt")
took_seconds=$(took "$started" "$finished")
outcome=$(jq -r .freshScan "$RIG_OUT/scan-own-sweep.json")
echo "own sweep: the kernel says it lasted $sweep_seconds s; pelorin took $took_seconds s and says $outcome"
expect "own sweep: the kernel took pelorin's request" 1 \
    "$(grep -c "nl80211 scan trigger on $RIG_CLIENT: started" "$RIG_OUT/scan-own-sweep.log")"
expected=$(awk -v sweep="$sweep_seconds" -v wait="$wait_seconds" -v said="$outcome" 'BEGIN {
    if (sweep == "none") print "a scan that the kernel reports"
    else if (sweep != "running" && sweep + 0 < wait - 0.25) print "resultsArrived"
    else if (sweep == "running" || sweep + 0 > wait + 0.25) print "timedOut"
    else print said
}')
expect "own sweep: what pelorin says agrees with the kernel" "$expected" "$outcome"
if [ "$outcome" = timedOut ]; then
    expect "own sweep: timed out after the whole wait" 1 \
        "$(awk -v took="$took_seconds" -v wait="$wait_seconds" 'BEGIN { print (took + 0 >= wait) ? 1 : 0 }')"
fi
expect "own sweep: the rows stay" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')" \
    "$(rows_from_pelorin "$RIG_OUT/scan-own-sweep.json" | tr '\n' ';')"

[ $failures -eq 0 ]
