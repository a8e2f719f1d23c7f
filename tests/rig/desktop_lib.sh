# SPDX-License-Identifier: MIT
# What the desktop scene's checks share, after check_lib.sh:
#   . "$(dirname "${BASH_SOURCE[0]}")/../desktop_lib.sh"

# as_user COMMAND...: runs a command as the desktop user in the client's namespace, as a
# program of its session would run: its own uid and group, no other groups, no
# capabilities at all, and the session's environment.
as_user() {
    ip netns exec "$RIG_NS" setpriv --reuid="$RIG_USER_ID" --regid="$RIG_USER_ID" --clear-groups \
        --inh-caps=-all --bounding-set=-all \
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$RIG_USER_HOME" USER="$RIG_USER" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$RIG_USER_RUNTIME" XDG_CONFIG_HOME="$RIG_USER_HOME/.config" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$RIG_USER_RUNTIME/bus" "$@"
}
# nmcli in the client's namespace, terse; NetworkManager answers root without asking polkit.
nm() { ip netns exec "$RIG_NS" timeout 60 nmcli "$@"; }
# field KEY FILE: a member of a JSON object, "(absent)" when it is not there.
json_field() { jq -r --arg k "$1" 'if has($k) then .[$k] else "(absent)" end' "$2"; }

# The link as the kernel sees it, in the client's namespace: read_kernel_link keeps `iw link`'s
# answer in kernel_link, link_field ssid|bssid|freq|signal reads a field of it, and
# iw_link_field asks the kernel afresh for one field. Each process costs a moment under
# emulation: a check that needs several fields of one moment reads the link once.
read_kernel_link() { kernel_link=$(iw_client dev "$RIG_CLIENT" link); }
link_field() {
    case "$1" in
        ssid) sed -n 's/^\s*SSID: //p' <<< "$kernel_link" ;;
        bssid) sed -n 's/^Connected to \([0-9a-f:]*\).*/\1/p' <<< "$kernel_link" ;;
        freq) sed -n 's/^\s*freq: \([0-9]*\).*/\1/p' <<< "$kernel_link" ;;
        signal) sed -n 's/^\s*signal: \(-\?[0-9]*\) dBm/\1/p' <<< "$kernel_link" ;;
    esac
}
iw_link_field() { read_kernel_link; link_field "$1"; }
# The channel and band of a frequency in MHz, as "36 5 GHz".
channel_of() {
    awk -v f="$1" 'BEGIN {
        if (f >= 2412 && f <= 2472) print (f - 2407) / 5, "2.4 GHz"
        else if (f == 2484) print 14, "2.4 GHz"
        else if (f >= 5955) print (f - 5950) / 5, "6 GHz"
        else if (f > 5000) print (f - 5000) / 5, "5 GHz"
    }'
}
