#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: networkmanager
# rig-timeout: 900
# The tray app as the desktop user under Xvfb (no tray: its panel opens as a
# window), while NetworkManager changes the network under it. The panel's
# header is read through the accessibility bus; `pelorin sample` beside the
# app reads the link too. What NetworkManager and the kernel say is the
# measure each time:
#   - `nmcli connection up` moves the link from hwsim-ch36 to hwsim-ch1: the
#     panel shows the new network within two polling intervals (2.5 s each)
#     of NetworkManager's answer;
#   - `nmcli radio wifi off`: "Wi-Fi is turned off" within two intervals; on
#     again: the network NetworkManager joins;
#   - NetworkManager stopped (it takes the link down as it goes): the app
#     samples on from nl80211 and shows the link as the kernel has it, and
#     `pelorin scan` beside it says what it can and cannot do at once;
#     started again: the app follows NetworkManager back to its network and
#     its scan button reaches NetworkManager again;
#   - afterwards the preferences file holds a profile for each network, and
#     neither history took a reading of the other network.
# Figure: time from `nmcli connection up` to the new network on the panel.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../desktop_lib.sh"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
interval=2.5

for tool in Xvfb xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" > /dev/null || { fail "$tool is missing (packages xvfb, xdotool, at-spi2-core)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { fail "python3-pyatspi is missing"; exit 1; }

screen=$RIG_USER_HOME/screen
mkdir -p "$screen" && chown "$RIG_USER_ID:$RIG_USER_ID" "$screen"
as_user Xvfb -displayfd 3 -screen 0 800x900x24 -fbdir "$screen" -nolisten tcp 3> "$RIG_OUT/desktop-display" \
    2> /dev/null &
xvfb=$!
wait_until 10 test -s "$RIG_OUT/desktop-display" || { fail "Xvfb did not start"; exit 1; }
display=:$(cat "$RIG_OUT/desktop-display")
in_session() { as_user env DISPLAY="$display" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"; }
reader() { in_session /usr/bin/python3 "$HERE/panel_reader.py" "$@"; }

# The app logs its network changes and every on-demand scan, with seconds since its start.
in_session env QT_LOGGING_RULES='pelorin.monitor.debug=true;pelorin.channels.debug=true;pelorin.platform.debug=true' \
    QT_MESSAGE_PATTERN='%{time process} s %{category}: %{message}' "$PELORIN" > "$RIG_OUT/desktop-app.log" 2>&1 &
app=$!
header=$RIG_OUT/desktop-header.txt
reader watch-header 500 > "$header" 2> "$RIG_OUT/desktop-reader.log" &
watcher=$!
finish() {
    kill "$watcher" 2> /dev/null; wait "$watcher" 2> /dev/null
    kill "$app" 2> /dev/null; wait "$app" 2> /dev/null
    kill "$xvfb" 2> /dev/null; wait "$xvfb" 2> /dev/null
}

# shown_since SECONDS TIME TEXT: waits until the panel's header shows TEXT on a line stamped
# TIME or later, and prints that line's time; fails after SECONDS.
shown_since() {
    local line
    wait_until "$1" awk -v t="$2" -v text="$3" '$1 >= t && index($0, text) { found = 1 } END { exit !found }' "$header" \
        || return 1
    awk -v t="$2" -v text="$3" '$1 >= t && index($0, text) { print $1; exit }' "$header"
}
# within_intervals FROM TO: whether TO is at most two polling intervals after FROM.
within_intervals() { awk -v a="$1" -v b="$2" -v i="$interval" 'BEGIN { exit !(b - a <= 2 * i) }'; }
connection_on_client() { nm -g GENERAL.CONNECTION device show "$RIG_CLIENT"; }
# the header as the panel shows a network: "hwsim-ch36 | Channel: Ch 36"
header_of() { echo "$1 | Channel: Ch $2"; }
sample_beside() { # what
    as_user "$PELORIN" sample --json > "$RIG_OUT/desktop-beside.json" || fail "$1: pelorin sample exited $?"
    read -r channel band <<< "$(channel_of "$(iw_link_field freq)")"
    expect "$1: pelorin sample beside the app, network and channel" "$(iw_link_field ssid) $channel" \
        "$(jq -r '"\(.networkName) \(.channel)"' "$RIG_OUT/desktop-beside.json")"
    expect "$1: its router, NetworkManager's gateway" "$(nm -g IP4.GATEWAY device show "$RIG_CLIENT")" \
        "$(json_field routerAddress "$RIG_OUT/desktop-beside.json")"
}

first_channel=$(channel_of "$(iw_link_field freq)" | cut -d' ' -f1)
first_signal=$(iw_link_field signal)
first_bssid=$(iw_link_field bssid)
if shown=$(shown_since 150 0 "$(header_of "$(iw_link_field ssid)" "$first_channel")"); then
    echo "ok    the panel shows $(iw_link_field ssid) on channel $first_channel"
else
    fail "the panel never showed $(iw_link_field ssid) on channel $first_channel"
    tail -n 20 "$header" "$RIG_OUT/desktop-reader.log" "$RIG_OUT/desktop-app.log"; finish; exit 1
fi
# A few samples on the first network, so its history has something to lose.
sleep $((3 * 3))

# 1. NetworkManager switches networks.
requested=$(now)
nm connection up "$RIG_NM_SECOND_CONNECTION" > "$RIG_OUT/desktop-connection-up.txt" 2>&1 \
    || fail "nmcli connection up $RIG_NM_SECOND_CONNECTION: $(cat "$RIG_OUT/desktop-connection-up.txt")"
answered=$(now)
expect "NetworkManager's connection after the switch" "$RIG_NM_SECOND_CONNECTION" "$(connection_on_client)"
second_channel=$(channel_of "$(iw_link_field freq)" | cut -d' ' -f1)
second_signal=$(iw_link_field signal)
second_bssid=$(iw_link_field bssid)
expect "the kernel's link after the switch" "$RIG_SECOND_SSID" "$(iw_link_field ssid)"
if shown=$(shown_since 30 "$requested" "$(header_of "$RIG_SECOND_SSID" "$second_channel")"); then
    echo "figure: nmcli connection up to $RIG_SECOND_SSID on the panel: $(took "$requested" "$shown") s" \
        "(NetworkManager answered after $(took "$requested" "$answered") s)"
    within_intervals "$answered" "$shown" && echo "ok    the panel showed it within two intervals of the answer" \
        || fail "the panel showed $RIG_SECOND_SSID $(took "$answered" "$shown") s after NetworkManager's answer"
else
    fail "the panel never showed $RIG_SECOND_SSID"
fi
sample_beside "after the switch"
# The user may not write to RIG_OUT: the picture goes through its own folder.
reader screenshot "$screen/Xvfb_screen0" "$screen/switched.png" > /dev/null 2>&1 \
    && cp "$screen/switched.png" "$RIG_OUT/panel-desktop-switched.png"

# 2. The radio off, and on again.
requested=$(now)
nm radio wifi off || fail "nmcli radio wifi off"
switched_off=$(now)
if shown=$(shown_since 30 "$requested" "Wi-Fi is turned off |"); then
    within_intervals "$switched_off" "$shown" \
        && echo "ok    Wi-Fi is turned off on the panel $(took "$requested" "$shown") s after nmcli was asked" \
            "(it answered after $(took "$requested" "$switched_off") s)" \
        || fail "Wi-Fi is turned off came $(took "$switched_off" "$shown") s after nmcli's answer"
else
    fail "the panel never showed Wi-Fi is turned off"
fi
switched_on=$(now)
nm radio wifi on || fail "nmcli radio wifi on"
if wait_until 60 sh -c "[ -n \"\$(ip netns exec $RIG_NS nmcli -g GENERAL.CONNECTION device show $RIG_CLIENT)\" ] \
        && ip netns exec $RIG_NS nmcli -g GENERAL.STATE device show $RIG_CLIENT | grep -q '^100'"; then
    joined=$(now)
    rejoined_ssid=$(iw_link_field ssid)
    echo "NetworkManager joined $(connection_on_client) ($rejoined_ssid) $(took "$switched_on" "$joined") s after the radio came on"
    if shown=$(shown_since 30 "$switched_on" \
            "$(header_of "$rejoined_ssid" "$(channel_of "$(iw_link_field freq)" | cut -d' ' -f1)")"); then
        within_intervals "$joined" "$shown" && echo "ok    the panel shows $rejoined_ssid again" \
            || fail "the panel showed $rejoined_ssid $(took "$joined" "$shown") s after NetworkManager joined it"
    else
        fail "the panel did not show $rejoined_ssid again"
    fi
else
    fail "NetworkManager did not join a network after the radio came on: $(nm -t device status | tr '\n' ' ')"
fi

# 3. NetworkManager stopped while the app runs. It takes the link down as it goes (its
# wpa_supplicant lets go of the interface): the panel must follow the kernel there.
reader press 60 "Channel Traffic" "Scan for nearby networks" >> "$RIG_OUT/desktop-presses.txt" 2>&1 \
    || fail "the panel's scan button could not be pressed"
wait_until 20 grep -q 'On-demand scan on .*: \(resultsArrived\|timedOut\)' "$RIG_OUT/desktop-app.log" \
    && echo "ok    the panel's scan went through NetworkManager: $(grep -o 'On-demand scan on .*' "$RIG_OUT/desktop-app.log" | tail -n1)" \
    || fail "the panel's scan did not go through NetworkManager"
kill "$(cat "$RIG_NM_PID")"
wait_until 20 sh -c '! dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
    string:org.freedesktop.NetworkManager' || fail "NetworkManager did not leave the system bus"
stopped=$(now)
# What the kernel says of the client now, as the panel's header would show it.
kernel_header() {
    if ! in_client ip -o link show "$RIG_CLIENT" up | grep -q .; then echo "Wi-Fi is turned off |"
    elif [ -z "$(iw_link_field ssid)" ]; then echo "Wi-Fi connected | Channel: --"
    else header_of "$(iw_link_field ssid)" "$(channel_of "$(iw_link_field freq)" | cut -d' ' -f1)"; fi
}
sleep 3  # let the link settle where NetworkManager left it
expected=$(kernel_header)
if shown=$(shown_since 30 "$stopped" "$expected") || grep -qF "$expected" <<< "$(tail -n1 "$header")"; then
    echo "ok    the app samples on without NetworkManager: the panel shows '$expected' as the kernel has it"
else
    fail "without NetworkManager the panel does not show '$expected' (the kernel's link)"
fi
started=$(now)
as_user env QT_LOGGING_RULES='pelorin.platform.debug=true' "$PELORIN" scan --interface "$RIG_CLIENT" \
    > "$RIG_OUT/desktop-scan-without-nm.txt" 2>&1
status=$?
echo "pelorin scan without NetworkManager, after $(took "$started" "$(now)") s (exit $status):"
sed 's/^/      /' "$RIG_OUT/desktop-scan-without-nm.txt"
if in_client ip -o link show "$RIG_CLIENT" up | grep -q .; then
    expect "scan without NetworkManager: exit status" 0 "$status"
    grep -q 'No new scan could be started' "$RIG_OUT/desktop-scan-without-nm.txt" \
        && echo "ok    the scan says that it could not start one" \
        || fail "the scan without NetworkManager does not say that it could not scan"
else
    expect "scan without NetworkManager, the link down: exit status" 1 "$status"
    grep -q 'Wi-Fi is turned off.' "$RIG_OUT/desktop-scan-without-nm.txt" \
        && echo "ok    the scan says that Wi-Fi is off, as the kernel has it" || fail "the scan does not say that Wi-Fi is off"
fi

"$RIG_NM_START" || fail "NetworkManager did not start again"
restarted=$(now)
wait_until 90 sh -c "ip netns exec $RIG_NS nmcli -g GENERAL.STATE device show $RIG_CLIENT | grep -q '^100'" \
    || fail "NetworkManager did not join a network again: $(nm -t device status | tr '\n' ' ')"
echo "NetworkManager joined $(connection_on_client) $(took "$restarted" "$(now)") s after it started"
if shown=$(shown_since 30 "$restarted" "$(header_of "$(iw_link_field ssid)" "$(channel_of "$(iw_link_field freq)" | cut -d' ' -f1)")"); then
    echo "ok    the panel shows $(iw_link_field ssid) again"
else
    fail "the panel did not follow NetworkManager back to $(iw_link_field ssid)"
fi
as_user "$PELORIN" scan --json > "$RIG_OUT/desktop-scan-restarted.json"
# NetworkManager may still be sweeping for its own connection: a new scan that ends late is fair.
expect "pelorin scan after NetworkManager came back: a scan through it" yes \
    "$(jq -r 'if .freshScan == "resultsArrived" or .freshScan == "timedOut" then "yes" else .freshScan end' \
        "$RIG_OUT/desktop-scan-restarted.json")"
scans_before=$(grep -c 'NetworkManager scans with' "$RIG_OUT/desktop-app.log")
reader press 60 "Scan for nearby networks" >> "$RIG_OUT/desktop-presses.txt" 2>&1 || fail "the scan button is gone"
wait_until 30 sh -c "[ \$(grep -c 'NetworkManager scans with' $RIG_OUT/desktop-app.log) -gt $scans_before ]" \
    && echo "ok    the same app scans through NetworkManager again" \
    || fail "the app's scan after NetworkManager came back did not reach NetworkManager"
sample_beside "NetworkManager back"

# 4. The profiles, once the app has quit and written its preferences.
finish
echo "the app's network changes and scans:"
grep -E 'Network changed|On-demand scan|NetworkManager' "$RIG_OUT/desktop-app.log" | sed 's/^/      /'
echo "the panel's header over the check:"
sed 's/^/      /' "$header"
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
expect "a profile for each network" "bssid:$first_bssid bssid:$second_bssid" \
    "$(jq -r --arg a "bssid:$first_bssid" --arg b "bssid:$second_bssid" '[keys[] | select(. == $a or . == $b)] | join(" ")' \
        "$RIG_OUT/desktop-profiles.json")"
# A profile holds its own network's signal, or 0 for a sample without a link.
foreign() { grep -vxE "0|$2" <<< "$1" | sort | uniq -c | tr '\n' ' '; }
first_history=$(signals_of "$first_bssid")
second_history=$(signals_of "$second_bssid")
echo "signals in hwsim-ch36's history: $(sort <<< "$first_history" | uniq -c | tr '\n' ' ')"
echo "signals in $RIG_SECOND_SSID's history: $(sort <<< "$second_history" | uniq -c | tr '\n' ' ')"
expect "hwsim-ch36's history holds only its own readings" "" "$(foreign "$first_history" "$first_signal")"
expect "$RIG_SECOND_SSID's history holds only its own readings" "" "$(foreign "$second_history" "$second_signal")"
[ -n "$second_history" ] || fail "$RIG_SECOND_SSID's profile has no history"
exit $((failures > 0))
