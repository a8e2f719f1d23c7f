#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: networkmanager
# rig-timeout: 360
# The on-demand scan of an ordinary user goes through NetworkManager: the
# kernel refuses the user's own nl80211 trigger, NetworkManager accepts the
# request (the rig's polkit rule grants it as a desktop session would), and
# `pelorin scan --json` waits for that scan, at most its 10 s, then lists the
# rows of `iw scan dump` taken right after. NetworkManager's LastScan tells
# when the scan it made for the request ended: the scan must call its results
# new exactly when that was before it read them, and then every network on
# another channel than the link's was heard after the request (the kernel's
# "last seen"). NetworkManager waits 8 s after starting a scan before it
# starts the next one while connected, and a full sweep of every channel
# takes longer than 10 s on an emulated radio under load: the scan then says
# that the new one did not end in time and shows what the kernel had.
# RIG_SCAN_ROUNDS scans (1 unless the rig is asked for more; 10 for the
# figures), each after NetworkManager ended the one before, give the figures:
# request to rows (median and slowest), and request to the end of
# NetworkManager's scan. A user the rule does not cover is refused by
# NetworkManager, and the scan says at once that it could not start one.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../desktop_lib.sh"

# NetworkManager's LastScan of the client, in milliseconds of CLOCK_BOOTTIME.
device_path=$(ip netns exec "$RIG_NS" dbus-send --system --print-reply=literal --dest=org.freedesktop.NetworkManager \
    /org/freedesktop/NetworkManager org.freedesktop.NetworkManager.GetDeviceByIpIface "string:$RIG_CLIENT" | tr -d ' ')
last_scan_ms() {
    dbus-send --system --print-reply=literal --dest=org.freedesktop.NetworkManager "$device_path" \
        org.freedesktop.DBus.Properties.Get string:org.freedesktop.NetworkManager.Device.Wireless string:LastScan \
        | awk '{ print $NF }'
}
uptime_ms() { awk '{ printf "%d\n", $1 * 1000 }' /proc/uptime; }
link_frequency=$(iw_link_field freq)
# The networks of a dump heard on other channels than the link's, as "bssid ms-ago", one per line.
heard_elsewhere() {
    awk -v link="$link_frequency" '
        /^BSS / { b = substr($2, 1, 17) }
        /^[ \t]*freq: / { f = $2 + 0 }
        /^[ \t]*last seen: / { if (f != link) print b, $3 }' "$1"
}

# scan_ended_after MS: whether NetworkManager's LastScan is past that time.
scan_ended_after() { [ "$(last_scan_ms)" -gt "$1" ]; }

durations=()
waits=()
sweeps=()
for round in $(seq 1 "${RIG_SCAN_ROUNDS:-1}"); do
    requested_ms=$(uptime_ms)
    started=$(now)
    # Each log line with the seconds since the process started: the scan's own wait shows apart
    # from starting the program, which takes seconds here when the machine is busy.
    as_user env QT_LOGGING_RULES='pelorin.platform.debug=true;pelorin.channels.debug=true' \
        QT_MESSAGE_PATTERN='%{time process} %{category}: %{message}' "$PELORIN" scan --json \
        > "$RIG_OUT/desktop-scan-$round.json" 2> "$RIG_OUT/desktop-scan-$round.log"
    status=$?
    finished=$(now)
    finished_ms=$(uptime_ms)
    iw_client dev "$RIG_CLIENT" scan dump > "$RIG_OUT/desktop-scan-$round-iw.txt"
    dumped_ms=$(uptime_ms)
    durations+=("$(took "$started" "$finished")")
    # From the kernel's refusal (the scan's first step) to the end of the wait for results.
    waits+=("$(awk '/scan trigger on/ { a = $1 } /On-demand scan on/ { b = $1 } END { printf "%.2f", b - a }' \
        "$RIG_OUT/desktop-scan-$round.log")")
    wait_until 60 scan_ended_after "$requested_ms" || fail "scan $round: NetworkManager never ended a scan after the request"
    ended_ms=$(last_scan_ms)
    sweeps+=("$(awk -v a="$requested_ms" -v b="$ended_ms" 'BEGIN { printf "%.2f", (b - a) / 1000 }')")
    outcome=$(json_field freshScan "$RIG_OUT/desktop-scan-$round.json")
    echo "scan $round: $(took "$started" "$finished") s, $outcome; NetworkManager's scan ended" \
        "$((ended_ms - requested_ms)) ms after the request"
    [ "$status" -eq 0 ] || fail "scan $round: exit status $status"
    # NetworkManager notes the end a moment after the kernel announces it, and the command
    # exits a moment after its wait: within 2 s of the command's end either answer is fair.
    if [ "$ended_ms" -le $((finished_ms - 2000)) ]; then expected=resultsArrived
    elif [ "$ended_ms" -gt $((finished_ms + 2000)) ]; then expected=timedOut
    else expected=$outcome; fi
    expect "scan $round: as NetworkManager's scan ended $((ended_ms - finished_ms)) ms from the command's end" \
        "$expected" "$outcome"
    if [ "$outcome" = resultsArrived ]; then
        stale=$(heard_elsewhere "$RIG_OUT/desktop-scan-$round-iw.txt" \
            | awk -v age=$((dumped_ms - requested_ms)) '$2 + 0 > age')
        [ -z "$stale" ] || fail "scan $round: networks last heard before the request: $(tr '\n' ' ' <<< "$stale")"
    fi
    expect "scan $round: rows as iw's dump shows them" \
        "$(rows_from_iw "$RIG_OUT/desktop-scan-$round-iw.txt" | tr '\n' ';')" \
        "$(rows_from_pelorin "$RIG_OUT/desktop-scan-$round.json" | tr '\n' ';')"
done
cat "$RIG_OUT/desktop-scan-1.json"
echo "the product's own words on the first scan:"
sed 's/^/      /' "$RIG_OUT/desktop-scan-1.log"
grep -q 'NetworkManager scans with' "$RIG_OUT/desktop-scan-1.log" || fail "the first scan did not go through NetworkManager"
# median_and_slowest VALUES...: "median M s, slowest S s"
median_and_slowest() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "median %.2f s, slowest %.2f s", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[NR] }'
}
echo "figure: unprivileged on-demand scan through NetworkManager, request to rows: $(median_and_slowest "${durations[@]}")" \
    "(${durations[*]})"
echo "figure: request to the end of NetworkManager's scan: $(median_and_slowest "${sweeps[@]}") (${sweeps[*]})"
echo "the scan's own wait, from the first step to the end: $(median_and_slowest "${waits[@]}") (${waits[*]})"
# The wait is 10 s, asking NetworkManager included.
slowest=$(printf '%s\n' "${waits[@]}" | sort -n | tail -n1)
awk -v s="$slowest" 'BEGIN { exit !(s <= 10.5) }' || fail "the slowest scan waited $slowest s, more than its 10 s"

# A user without the rule's grant (nobody): NetworkManager's polkit check refuses.
started=$(now)
ip netns exec "$RIG_NS" setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all --bounding-set=-all \
    env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=C.UTF-8 QT_LOGGING_RULES='pelorin.platform.debug=true' \
    "$PELORIN" scan > "$RIG_OUT/desktop-scan-refused.txt" 2>&1
status=$?
finished=$(now)
cat "$RIG_OUT/desktop-scan-refused.txt"
echo "the refused scan took $(took "$started" "$finished") s"
expect "refused: exit status" 0 "$status"
grep -q 'No new scan could be started' "$RIG_OUT/desktop-scan-refused.txt" \
    || fail "refused: the scan does not say that it could not start one"
awk -v s="$(took "$started" "$finished")" 'BEGIN { exit !(s < 8) }' || fail "refused: the answer took more than 8 s"
exit $((failures > 0))
