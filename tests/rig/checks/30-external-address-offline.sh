#!/bin/bash
# SPDX-License-Identifier: MIT
# rig-scene: base
# The client's network has neither working DNS nor a way to the internet (its
# resolver is an address nobody answers, as on a captive or broken network).
# `pelorin sample --external --json` reports no external address (null)
# within 10 s, and the app, under Xvfb in the client's namespace, shows
# "Unavailable" beside the local address in its panel (a lookup has ended) and
# keeps it while it tries again, logging each failed lookup. The panel is
# read through its accessibility tree (AT-SPI); a screenshot of it goes to
# RIG_OUT/panel-external-unavailable.png. It runs in the base scene: the
# crowded one would slow the emulated CPU.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
milliseconds() { echo $(( $(date +%s%N) / 1000000 )); }

# The premise: a name lookup here gets no answer, not even a quick "not found".
if in_client timeout 3 getent hosts api.ipify.org > /dev/null; then
    fail "names resolve on the client network; this check needs a resolver that never answers"
elif [ $? -ne 124 ]; then
    fail "the name lookup failed at once; this check needs a resolver that never answers"
else
    echo "ok    a name lookup gets no answer within 3 s"
fi

started=$(milliseconds)
in_client "$PELORIN" sample --external --json > "$RIG_OUT/sample-external.json" \
    || fail "pelorin sample --external exited $?"
took=$(( $(milliseconds) - started ))
cat "$RIG_OUT/sample-external.json"
if jq -e 'has("externalIPAddress") and .externalIPAddress == null and .localIPAddress != null' \
    "$RIG_OUT/sample-external.json" > /dev/null; then
    echo "ok    sample --external: no external address (null), looked up with local address $(jq -r .localIPAddress "$RIG_OUT/sample-external.json")"
else
    fail "sample --external: expected externalIPAddress null after a lookup"
fi
if [ "$took" -le 10000 ]; then echo "ok    sample --external took $took ms"; else fail "sample --external took $took ms (more than 10 s)"; fi

# The app under Xvfb, on a session bus of its own with the accessibility bus.
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" > /dev/null || { fail "$tool is missing (packages xvfb, dbus-daemon, at-spi2-core)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { fail "python3-pyatspi is missing"; exit 1; }

screen=$(mktemp -d)
cat > "$screen/session.sh" <<'SESSION'
set -u
screen=$1 reader=$2 out=$3
Xvfb -displayfd 3 -screen 0 800x900x24 -fbdir "$screen" -nolisten tcp 3> "$screen/display" 2> /dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$screen/display" ] && break; sleep 0.2; done
export DISPLAY=:$(cat "$screen/display") QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME=$screen/config
# Each failed lookup's line, with the seconds since the app started.
QT_LOGGING_RULES='pelorin.sampling.debug=true' QT_MESSAGE_PATTERN='%{time process} s %{category}: %{message}' \
    "$PELORIN" > "$out/app-external.log" 2>&1 &
app=$!
# Under emulation on a busy host the app may take a minute before its tree can be read.
/usr/bin/python3 "$reader" watch-external 90 5 "$screen/Xvfb_screen0" "$out/panel-external-unavailable.png"
status=$?
kill $app; wait $app
kill $xvfb; wait $xvfb
exit $status
SESSION
echo "panel under Xvfb:"
if in_client dbus-run-session -- bash "$screen/session.sh" "$screen" "$HERE/panel_reader.py" "$RIG_OUT" \
    2> "$RIG_OUT/panel-session.log"; then
    echo "ok    the panel showed Unavailable beside the local address and kept it for 5 s"
else
    fail "the panel did not keep Unavailable for the external address"
    tail -n 5 "$RIG_OUT/panel-session.log" "$RIG_OUT/app-external.log"
fi
failed_lookups=$(grep -c 'External address lookup failed' "$RIG_OUT/app-external.log")
if [ "$failed_lookups" -gt 0 ]; then
    first=$(grep -m1 'External address lookup failed' "$RIG_OUT/app-external.log")
    echo "ok    the app logged $failed_lookups failed lookup(s), the first $(awk '{ print $1 }' <<< "$first") s after its start:"
    echo "      $first"
else
    fail "the app logged no failed lookup under pelorin.sampling"
fi
rm -rf "$screen"
exit $((failures > 0))
