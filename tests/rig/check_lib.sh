# SPDX-License-Identifier: MIT
# What the rig's checks share; a check sources it:
#   . "$(dirname "${BASH_SOURCE[0]}")/../check_lib.sh"
# It counts failed expectations in `failures`; a check ends with
#   exit $((failures > 0))

in_client() { ip netns exec "$RIG_NS" "$@"; }
# iw in the client's namespace, bounded: a scan whose end notification is lost
# (a crowded rig overflows netlink buffers) would wait forever.
iw_client() { timeout 30 ip netns exec "$RIG_NS" iw "$@"; }
failures=0
expect() { # what, expected, actual
    if [ "$2" == "$3" ]; then echo "ok    $1: $3"; else echo "FAIL  $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }
# Wall-clock seconds, without starting a process (each costs a moment under emulation).
now() { echo "$EPOCHREALTIME"; }
took() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# wait_until SECONDS COMMAND...: retries every 0.2 s until SECONDS have passed on the clock,
# however long each try takes (starting a process can take a second under emulation).
wait_until() {
    local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 )); shift
    until "$@" >/dev/null 2>&1; do
        [ "${EPOCHREALTIME/./}" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}

# A sampler that keeps running, as the app's does, printing each sample as a line
# of JSON: start_watch FILE [PREFIX...] (for example `ip netns exec sta`), then
# watch_shows SECONDS TEXT WHAT, then stop_watch, which also prints what it saw.
start_watch() {
    watch_file=$1; shift
    "$@" "$RIG_SAMPLE_WATCH" 60 > "$watch_file" 2>&1 &
    watch_pid=$!
}
watch_shows() {
    if wait_until "$1" grep -q "$2" "$watch_file"; then echo "ok    the running sampler $3"; else fail "the running sampler never $3"; fi
}
stop_watch() {
    kill "$watch_pid" 2>/dev/null; wait "$watch_pid" 2>/dev/null
    uniq "$watch_file" | sed 's/^/      sampler: /'
}

# The rows an `iw dev ... scan dump` (FILE) implies, as "band channel count strongest
# average", in pelorin's order: whole dBm, the mean truncated toward zero, and a
# network the kernel lists twice (a hidden one: its beacon without a name and its
# probe response with one) counted once per BSSID and frequency. The channel is the
# one iw prints from the network's own elements (the 6 GHz operation's primary
# channel, the HT operation's, or the DS parameter set), never worked out of the
# frequency here: a mapping fault that pelorin and this check shared would hide.
rows_from_iw() {
    awk '
        /^BSS / { if (f) emit(); f = 0; s = ""; b = substr($2, 1, 17); ds = ht = six = "" }
        /^[ \t]*freq: / { f = $2 + 0 }
        /^[ \t]*signal: / { s = int($2) }
        /^[ \t]*DS Parameter set: channel / { ds = $NF }
        /^[ \t]*\* primary channel: / { ht = $NF }
        /^[ \t]*Primary Channel: / { six = $NF }
        END { if (f) emit(); for (k in n) { t = sum[k] / n[k]; t = (t < 0) ? -int(-t) : int(t); print k, n[k], best[k], t } }
        function emit(  band, channel, k) {
            if (seen[b "@" f]++) return
            # The band only, from the frequency; the channel is what the network says it is.
            if (f >= 2400 && f < 2500) band = "2.4GHz"
            else if (f >= 5150 && f < 5925) band = "5GHz"
            else if (f >= 5925 && f <= 7125) band = "6GHz"
            else return
            channel = (six != "") ? six : (ht != "") ? ht : (ds != "") ? ds : "unnamed"
            k = band " " channel
            n[k]++; sum[k] += s; if (!(k in best) || s > best[k]) best[k] = s
        }' "$1" | sort -k1,1 -k3,3nr -k2,2n
}
# The rows of `pelorin scan --json` (FILE) in the same form.
rows_from_pelorin() {
    jq -r '.channels[] | "\(.bandLabel | gsub(" "; "")) \(.channel) \(.networkCount) \(.strongestRSSI) \(.averageRSSI)"' "$1" \
        | sort -k1,1 -k3,3nr -k2,2n
}
# The recommendation for a band ("2.4GHz" or "5GHz") from rows as above: the one
# or two lowest-numbered of the least crowded candidate channels.
recommend_from_rows() {
    local candidates
    case "$1" in 2.4GHz) candidates="1 6 11" ;; 5GHz) candidates="36 40 44 48 149 153 157 161" ;; esac
    awk -v band="$1" -v candidates="$candidates" '
        $1 == band { load[$2] = $3 }
        END {
            n = split(candidates, c, " ")
            for (i = 1; i <= n; i++) print (c[i] in load ? load[c[i]] : 0), c[i]
        }' | sort -n -k1,1 -k2,2 | awk 'NR == 1 { least = $1 } $1 == least && kept < 2 { printf "%s%s", (kept++ ? "," : ""), $2 } END { print "" }'
}

# The crowded scene's networks in iw's dump: probes the channels of the scene, and
# the hidden network by its name (it answers only that; its beacons carry no name),
# until iw lists every network the access points run ($RIG_OUT/crowd-expected.txt,
# "bssid frequency", hostapd's own view) and the hidden one twice. hwsim listens
# 30 ms per channel of an active scan, too short here for all the answers of a
# crowded channel, so each round asks again where networks are missing. Leaves the
# last dump in $RIG_OUT/crowd-iw.txt and the hidden network's BSSID in hidden_bssid.
crowded_frequencies="2412 2437 2462 2472 5180 5220 5745 5975 6055"
scan_crowded_scene() {
    local radio attempt missing hidden_listings scan_freqs=$crowded_frequencies
    for radio in wlan0 wlan1 wlan2 wlan3 wlan4 wlan5 wlan8 wlan9 wlan10 wlan11 wlan12 wlan13; do
        hostapd_cli -p "$RIG_HOSTAPD" -i "$radio" status \
            | awk -F= '$1 == "freq" { f = $2 } $1 ~ /^bssid\[/ { b[++n] = $2 } END { for (i = 1; i <= n; i++) print b[i], f }'
    done | sort > "$RIG_OUT/crowd-expected.txt"
    echo "the access points run $(wc -l < "$RIG_OUT/crowd-expected.txt") networks"
    # wlan8's second network is the hidden one.
    hidden_bssid=$(hostapd_cli -p "$RIG_HOSTAPD" -i wlan8 status | sed -n 's/^bssid\[1\]=//p')
    : > "$RIG_OUT/crowd-iw.txt"
    for attempt in 1 2 3 4 5 6 7 8; do
        iw_client dev "$RIG_CLIENT" scan freq $scan_freqs > /dev/null 2>&1
        if [ "$(grep -c "^BSS $hidden_bssid" "$RIG_OUT/crowd-iw.txt")" != 2 ]; then
            iw_client dev "$RIG_CLIENT" scan freq 2472 ssid hwsim-hidden > /dev/null 2>&1
        fi
        iw_client dev "$RIG_CLIENT" scan dump > "$RIG_OUT/crowd-iw.txt"
        missing=$(comm -23 "$RIG_OUT/crowd-expected.txt" <(listed_in_dump "$RIG_OUT/crowd-iw.txt"))
        hidden_listings=$(grep -c "^BSS $hidden_bssid" "$RIG_OUT/crowd-iw.txt")
        echo "iw scan $attempt ($scan_freqs): $(listed_in_dump "$RIG_OUT/crowd-iw.txt" | wc -l) networks listed," \
            "$(grep -c . <<< "$missing") missing, the hidden one listed $hidden_listings times"
        [ -z "$missing" ] && [ "$hidden_listings" -ge 2 ] && return
        scan_freqs=$(awk '{ print $2 }' <<< "$missing" | sort -un | tr '\n' ' ')
        [ -n "$scan_freqs" ] || scan_freqs=2472
    done
}
# The networks an iw scan dump (FILE) lists, as "bssid frequency", each once.
listed_in_dump() { awk '/^BSS / { b = substr($2, 1, 17) } /^[ \t]*freq: / { print b, $2 + 0 }' "$1" | sort -u; }
