#!/bin/bash
# SPDX-License-Identifier: MIT
# `pelorin scan --json` after a scan of the rig's five channels: one row per
# band and channel with the counts, strongest and average signal that
# `iw scan dump` shows, and 1 and 11 (2.4 GHz), 40 and 44 (5 GHz)
# recommended. A scan already running is joined and its results awaited;
# without CAP_NET_ADMIN (and no NetworkManager here) the kernel's cache is
# read at once; as root pelorin starts a full sweep of its own, which takes
# longer than its 10 s wait here.
set -u
in_client() { ip netns exec "$RIG_NS" "$@"; }
failures=0
expect() { # what, expected, actual
    if [ "$2" == "$3" ]; then echo "ok    $1: $3"; else echo "FAIL  $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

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

# The rows iw's dump implies: band, channel, count, strongest, average
# (whole dBm, the mean truncated toward zero), in pelorin's order.
rows_from_iw() {
    awk '
        /^BSS / { if (f) emit(); f = 0; s = "" }
        /^[ \t]*freq: / { f = $2 + 0 }
        /^[ \t]*signal: / { s = int($2) }
        END { if (f) emit(); for (k in n) { t = sum[k] / n[k]; t = (t < 0) ? -int(-t) : int(t); print k, n[k], best[k], t } }
        function emit(  k) {
            if (f >= 2412 && f <= 2484) k = "2.4GHz " (f == 2484 ? 14 : (f - 2407) / 5)
            else if (f > 5000 && f < 5925) k = "5GHz " (f - 5000) / 5
            else return
            n[k]++; sum[k] += s; if (!(k in best) || s > best[k]) best[k] = s
        }' "$RIG_OUT/iw-scan-dump.txt" | sort -k1,1 -k3,3nr -k2,2n
}
rows_from_pelorin() {
    jq -r '.channels[] | "\(.bandLabel | gsub(" "; "")) \(.channel) \(.networkCount) \(.strongestRSSI) \(.averageRSSI)"' "$1" \
        | sort -k1,1 -k3,3nr -k2,2n
}
expect "rows as iw's dump shows them" "$(rows_from_iw | tr '\n' ';')" "$(rows_from_pelorin "$RIG_OUT/scan.json" | tr '\n' ';')"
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
