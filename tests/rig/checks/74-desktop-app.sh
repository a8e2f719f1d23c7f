#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: networkmanager
# rig-timeout: 360
# The session's tray app (started with the scene, as the desktop user, under
# Xvfb) while NetworkManager changes the network under it. The panel's header
# is read through the accessibility bus by one reader that the check asks at
# each step (it watches while NetworkManager works, so the time it reads is
# the panel's); the reader clicks a control where the accessibility bus
# places it, and the app's log shows that the press arrived. `pelorin sample`
# beside the app reads the link too. What NetworkManager and the kernel say
# is the measure each time:
#   - `nmcli connection up` moves the link from hwsim-ch36 to hwsim-ch1: the
#     panel shows the new network within two polling intervals (2.5 s each)
#     of NetworkManager's answer, and the panel's scan goes through
#     NetworkManager there;
#   - `nmcli radio wifi off`: "Wi-Fi is turned off" within two intervals; on
#     again: the network NetworkManager joins by itself (hwsim-ch36);
#   - NetworkManager stopped (it takes the link down as it goes): the app
#     samples on from nl80211 and shows the link as the kernel has it; with
#     the link brought up again by hand, the panel's scan and `pelorin scan`
#     beside it say at once that no scan could be started; started again:
#     the same app's scan button reaches NetworkManager again;
#   - once the app has quit, its preferences file holds a profile for each
#     network, and neither history took a reading of the other network.
# Figure: time from `nmcli connection up` to the new network on the panel.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../desktop_lib.sh"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
interval=2.5

command -v xdotool > /dev/null || { fail "xdotool is missing (package xdotool)"; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { fail "python3-pyatspi is missing"; exit 1; }
app=$(cat "$RIG_APP_PID" 2> /dev/null)
[ -n "$app" ] && kill -0 "$app" 2> /dev/null || { fail "the session's app is not running"; tail -n 20 "$RIG_APP_LOG"; exit 1; }
display=:$(cat "$RIG_DESKTOP/display")

# The reader answers one request a line (panel_reader.py serve); each new header reading
# goes to desktop-header.txt with its time.
coproc READER {
    ip netns exec "$RIG_NS" setpriv --reuid="$RIG_USER_ID" --regid="$RIG_USER_ID" --clear-groups \
        --inh-caps=-all --bounding-set=-all \
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$RIG_USER_HOME" LANG=C.UTF-8 DISPLAY="$display" \
        XDG_RUNTIME_DIR="$RIG_USER_RUNTIME" DBUS_SESSION_BUS_ADDRESS="unix:path=$RIG_USER_RUNTIME/bus" \
        /usr/bin/python3 "$HERE/panel_reader.py" serve 2> "$RIG_OUT/desktop-header.txt"
}
# tell REQUEST...: hands the reader a request; answer SECONDS reads its answer, or "no answer"
# after SECONDS and a margin. A check may do other things between the two: the reader watches
# meanwhile.
tell() { echo "$*" >&"${READER[1]}"; }
answer() {
    local line
    read -r -t "$(($1 + 20))" line <&"${READER[0]}" || line="no answer"
    echo "$line"
}
# ask SECONDS REQUEST...: the reader's answer to one request.
ask() {
    local limit=$1; shift
    tell "$@"
    answer "$limit"
}
# shown_time ANSWER: the time in a "shown" answer; fails with the answer on standard error otherwise.
shown_time() {
    [[ $1 == shown* ]] || { echo "$1" >&2; return 1; }
    cut -d' ' -f2 <<< "$1"
}
# header_shown SECONDS TEXT: prints the time the header first read TEXT; fails after SECONDS.
header_shown() { shown_time "$(ask "$1" header "$1" "$2")"; }
press() { ask 60 press 60 "$1"; }
finish() {
    echo quit >&"${READER[1]}"
    wait "$READER_PID" 2> /dev/null
    kill "$app" 2> /dev/null
    wait_until 20 sh -c "! kill -0 $app 2> /dev/null" || fail "the app did not quit within 20 s of SIGTERM"
}
# within_intervals FROM TO: whether TO is at most two polling intervals after FROM.
within_intervals() { awk -v a="$1" -v b="$2" -v i="$interval" 'BEGIN { exit !(b - a <= 2 * i) }'; }
connection_on_client() { nm -g GENERAL.CONNECTION device show "$RIG_CLIENT"; }
# the header as the panel shows a network: "hwsim-ch36 | Channel: Ch 36"
header_of() { echo "$1 | Channel: Ch $2"; }
# The channel of the link read last (read_kernel_link).
link_channel() { channel_of "$(link_field freq)" | cut -d' ' -f1; }
sample_beside() { # what
    as_user "$PELORIN" sample --json > "$RIG_OUT/desktop-beside.json" || fail "$1: pelorin sample exited $?"
    read_kernel_link
    expect "$1: pelorin sample beside the app, network and channel" "$(link_field ssid) $(link_channel)" \
        "$(jq -r '"\(.networkName) \(.channel)"' "$RIG_OUT/desktop-beside.json")"
    expect "$1: its router, NetworkManager's gateway" "$(nm -g IP4.GATEWAY device show "$RIG_CLIENT")" \
        "$(json_field routerAddress "$RIG_OUT/desktop-beside.json")"
}
log_count() { grep -c "$1" "$RIG_APP_LOG"; }
# scan_button: presses the panel's scan button and prints how the app's on-demand scan ended
# ("resultsArrived"...; "not started" when it had no interface to scan; "no button", "not
# taken" when the app did not log the press within 10 s, or "no end" within 30 s); the lines
# the app logged for it go to the check's log.
scan_button() {
    local asked_before ended_before
    asked_before=$(log_count 'On-demand scan asked')
    ended_before=$(log_count 'On-demand scan \(on \|not started\)')
    [[ $(press "Scan for nearby networks") == pressed* ]] || { echo "no button"; return; }
    wait_until 10 sh -c "[ \$(grep -c 'On-demand scan asked' '$RIG_APP_LOG') -gt $asked_before ]" \
        || { echo "not taken"; return; }
    wait_until 30 sh -c "[ \$(grep -c 'On-demand scan \\(on \\|not started\\)' '$RIG_APP_LOG') -gt $ended_before ]" \
        || { echo "no end"; return; }
    grep -E 'On-demand scan|scan trigger on|NetworkManager|No scan could' "$RIG_APP_LOG" \
        | awk -v n="$asked_before" '/On-demand scan asked/ { seen++ } { if (seen > n) print }' \
        | sed 's/^/      app: /' >&2
    grep -o 'On-demand scan \(on [^:]*: [A-Za-z]*\|not started\)' "$RIG_APP_LOG" | tail -n1 \
        | sed 's/On-demand scan on [^:]*: //; s/On-demand scan //'
}

read_kernel_link
first_ssid=$(link_field ssid)
first_channel=$(link_channel)
first_signal=$(link_field signal)
first_bssid=$(link_field bssid)
# The app started with the scene; under emulation its tree may take a minute to be readable.
if header_shown 150 "$(header_of "$first_ssid" "$first_channel")" > /dev/null; then
    echo "ok    the panel shows $first_ssid on channel $first_channel"
else
    fail "the panel never showed $first_ssid on channel $first_channel"
    tail -n 20 "$RIG_OUT/desktop-header.txt" "$RIG_APP_LOG"; finish; exit 1
fi

# 1. NetworkManager switches networks; the panel's scan goes through it there. The reader
# watches the header while nmcli waits for NetworkManager, so the time it reads is the panel's.
# NetworkManager answers once the new link has its address; the kernel has the link a moment
# before, and the panel may show it before the answer.
tell header 90 "$RIG_SECOND_SSID | Channel: Ch "
requested=$(now)
nm connection up "$RIG_NM_SECOND_CONNECTION" > "$RIG_OUT/desktop-connection-up.txt" 2>&1 \
    || fail "nmcli connection up $RIG_NM_SECOND_CONNECTION: $(cat "$RIG_OUT/desktop-connection-up.txt")"
answered=$(now)
switch_answer=$(answer 90)
expect "NetworkManager's connection after the switch" "$RIG_NM_SECOND_CONNECTION" "$(connection_on_client)"
read_kernel_link
second_channel=$(link_channel)
second_signal=$(link_field signal)
second_bssid=$(link_field bssid)
expect "the kernel's link after the switch" "$RIG_SECOND_SSID" "$(link_field ssid)"
if shown=$(shown_time "$switch_answer"); then
    echo "figure: nmcli connection up to $RIG_SECOND_SSID on the panel: $(took "$requested" "$shown") s" \
        "(NetworkManager answered after $(took "$requested" "$answered") s)"
    within_intervals "$answered" "$shown" && echo "ok    the panel showed it within two intervals of the answer" \
        || fail "the panel showed $RIG_SECOND_SSID $(took "$answered" "$shown") s after NetworkManager's answer"
    header_shown 5 "$(header_of "$RIG_SECOND_SSID" "$second_channel")" > /dev/null \
        && echo "ok    the panel's channel is the kernel's: $second_channel" \
        || fail "the panel does not show $RIG_SECOND_SSID on channel $second_channel"
else
    fail "the panel never showed $RIG_SECOND_SSID"
fi
sample_beside "after the switch"
# The user may not write to RIG_OUT: the picture goes through the session's folder.
[[ $(ask 60 screenshot "$RIG_DESKTOP/Xvfb_screen0" "$RIG_DESKTOP/switched.png") == saved* ]] \
    && cp "$RIG_DESKTOP/switched.png" "$RIG_OUT/panel-desktop-switched.png"
[[ $(press "Channel Traffic") == pressed* ]] || fail "the Channel Traffic tab is not there"
outcome=$(scan_button)
case "$outcome" in
    resultsArrived | timedOut) echo "ok    the panel's scan went through NetworkManager: $outcome" ;;
    *) fail "the panel's scan did not go through NetworkManager: ${outcome:-no outcome}" ;;
esac
grep -q 'NetworkManager scans with' "$RIG_APP_LOG" || fail "NetworkManager did not take the panel's scan request"

# 2. The radio off, and on again.
tell header 30 "Wi-Fi is turned off |"
nm radio wifi off || fail "nmcli radio wifi off"
switched_off=$(now)
if shown=$(shown_time "$(answer 30)"); then
    within_intervals "$switched_off" "$shown" \
        && echo "ok    Wi-Fi is turned off on the panel $(took "$switched_off" "$shown") s after nmcli's answer" \
        || fail "Wi-Fi is turned off came $(took "$switched_off" "$shown") s after nmcli's answer"
else
    fail "the panel never showed Wi-Fi is turned off"
fi
switched_on=$(now)
nm radio wifi on || fail "nmcli radio wifi on"
if wait_until 90 sh -c "ip netns exec $RIG_NS nmcli -g GENERAL.STATE device show $RIG_CLIENT | grep -q '^100'"; then
    read_kernel_link
    rejoined_ssid=$(link_field ssid)
    echo "NetworkManager joined $(connection_on_client) ($rejoined_ssid) $(took "$switched_on" "$(now)") s after the radio came on"
    header_shown 15 "$(header_of "$rejoined_ssid" "$(link_channel)")" > /dev/null \
        && echo "ok    the panel shows $rejoined_ssid again" || fail "the panel did not show $rejoined_ssid again"
else
    fail "NetworkManager did not join a network after the radio came on: $(nm -t device status | tr '\n' ' ')"
fi

# 3. NetworkManager stopped while the app runs. It takes the link down as it goes (its
# wpa_supplicant lets go of the interface): the panel follows the kernel there. It is not to
# join again when it comes back, so that nothing holds off the scan asked of it then.
nm connection modify "$RIG_NM_CONNECTION" connection.autoconnect no || fail "the profile's autoconnect stays on"
kill "$(cat "$RIG_NM_PID")"
wait_until 20 sh -c '! dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
    string:org.freedesktop.NetworkManager' || fail "NetworkManager did not leave the system bus"
stopped=$(now)
# What the kernel says of the client now, as the panel's header shows it.
kernel_header() {
    if ! in_client ip -o link show "$RIG_CLIENT" up | grep -q .; then echo "Wi-Fi is turned off |"
    else
        read_kernel_link
        if [ -z "$(link_field ssid)" ]; then echo "Wi-Fi connected | Channel: --"
        else header_of "$(link_field ssid)" "$(link_channel)"; fi
    fi
}
wait_until 10 sh -c "! ip netns exec $RIG_NS ip -o link show $RIG_CLIENT up | grep -q ." \
    || echo "      (the link stayed up after NetworkManager left)"
expected=$(kernel_header)
header_shown 10 "$expected" > /dev/null \
    && echo "ok    the app samples on without NetworkManager: the panel shows '$expected' as the kernel has it" \
    || fail "without NetworkManager the panel does not show '$expected' (the kernel's link)"
# Up again by hand, without a network: scanning is what cannot be done now.
in_client ip link set "$RIG_CLIENT" up
header_shown 10 "Wi-Fi connected | Channel: --" > /dev/null \
    && echo "ok    the link up without a network: the panel shows Wi-Fi connected" \
    || fail "with the link up without a network the panel does not show Wi-Fi connected"
started=$(now)
outcome=$(scan_button)
ended=$(took "$started" "$(now)")
expect "the panel's scan without NetworkManager, ended $ended s after the press" notTriggered "$outcome"
# Nothing waits for a NetworkManager that is not there: the answer comes at once (the press itself
# takes a second or two here).
awk -v s="$ended" 'BEGIN { exit !(s < 10) }' || fail "the panel's scan without NetworkManager took $ended s"
started=$(now)
as_user env QT_LOGGING_RULES='pelorin.platform.debug=true' timeout 30 "$PELORIN" scan --interface "$RIG_CLIENT" \
    > "$RIG_OUT/desktop-scan-without-nm.txt" 2>&1
status=$?
echo "pelorin scan without NetworkManager, after $(took "$started" "$(now)") s (exit $status):"
sed 's/^/      /' "$RIG_OUT/desktop-scan-without-nm.txt"
expect "scan without NetworkManager: exit status" 0 "$status"
grep -q 'No new scan could be started' "$RIG_OUT/desktop-scan-without-nm.txt" \
    && echo "ok    the scan says that it could not start one" \
    || fail "the scan without NetworkManager does not say that it could not scan"

# 4. NetworkManager again: once it manages the device, the same app's scan reaches it.
"$RIG_NM_START" || fail "NetworkManager did not start again"
restarted=$(now)
if wait_until 90 sh -c "[ \"\$(ip netns exec $RIG_NS nmcli -g GENERAL.STATE device show $RIG_CLIENT | cut -d' ' -f1)\" -ge 30 ]"; then
    echo "NetworkManager manages $RIG_CLIENT again ($(nm -g GENERAL.STATE device show "$RIG_CLIENT")), $(took "$restarted" "$(now)") s after it started"
else
    fail "NetworkManager did not take $RIG_CLIENT again: $(nm -t device status | tr '\n' ' ')"
fi
accepted_before=$(log_count 'NetworkManager scans with')
outcome=$(scan_button)
[ "$(log_count 'NetworkManager scans with')" -gt "$accepted_before" ] \
    && echo "ok    the same app scans through NetworkManager again: $outcome" \
    || fail "the app's scan after NetworkManager came back did not reach NetworkManager: ${outcome:-no outcome}"

# 5. The profiles, once the app has quit and written its preferences.
finish
echo "the app's network changes and scans:"
grep -E 'Network changed|On-demand scan|NetworkManager|No scan' "$RIG_APP_LOG" | sed 's/^/      /'
echo "the panel's header over the check:"
sed 's/^/      /' "$RIG_OUT/desktop-header.txt"
# The profiles as the app stored them: QSettings writes the JSON as an escaped byte array.
/usr/bin/python3 - "$RIG_USER_HOME/.config/Pelorin/pelorin.conf" > "$RIG_OUT/desktop-profiles.json" <<'PYTHON'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("networkProfiles="):
        value = line.split("=", 1)[1].strip()
        value = value[1:-1] if value.startswith('"') else value
        value = value.encode("latin-1").decode("unicode_escape")
        print(json.dumps(json.loads(value[len("@ByteArray("):-1]), indent=1))
PYTHON
# signals_of BSSID: the signal series of the profile of that access point, one value a line.
signals_of() { jq -r --arg k "bssid:$1" '.[$k].metricHistory.signal // [] | .[] | floor' "$RIG_OUT/desktop-profiles.json"; }
expect "a profile for each network" "$(printf '%s\n' "bssid:$first_bssid" "bssid:$second_bssid" | sort | tr '\n' ' ')" \
    "$(jq -r --arg a "bssid:$first_bssid" --arg b "bssid:$second_bssid" 'keys[] | select(. == $a or . == $b)' \
        "$RIG_OUT/desktop-profiles.json" | sort | tr '\n' ' ')"
echo "profiles stored: $(jq -r 'keys | join(" ")' "$RIG_OUT/desktop-profiles.json")"
# A profile holds its own network's signal, or 0 for a sample without a link.
foreign() { grep -vxE "0|$2" <<< "$1" | sort | uniq -c | tr '\n' ' '; }
first_history=$(signals_of "$first_bssid")
second_history=$(signals_of "$second_bssid")
echo "signals in $first_ssid's history: $(sort <<< "$first_history" | uniq -c | tr '\n' ' ')"
echo "signals in $RIG_SECOND_SSID's history: $(sort <<< "$second_history" | uniq -c | tr '\n' ' ')"
expect "$first_ssid's history holds only its own readings" "" "$(foreign "$first_history" "$first_signal")"
expect "$RIG_SECOND_SSID's history holds only its own readings" "" "$(foreign "$second_history" "$second_signal")"
[ -n "$second_history" ] || fail "$RIG_SECOND_SSID's profile has no history"
exit $((failures > 0))
