# SPDX-License-Identifier: MIT
# The rig's desktop scene, sourced by guest.sh: the Wi-Fi stack of a Linux
# desktop in place of the bare client. A system D-Bus, polkit, and Debian's
# NetworkManager in the client's namespace, joining through wpa_supplicant's
# D-Bus interface, with two connection profiles: "rig-ch36" (hwsim-ch36, joined
# at start, and again by itself when the radio comes back) and "rig-ch1"
# (hwsim-ch1 on 2.4 GHz channel 1, whose access point wlan0 now gets
# 10.77.1.1/24 and a DHCP server of its own; joined only on request). Each
# profile names its channel, so that wpa_supplicant looks for the network
# there alone: a sweep of a whole band takes many seconds under emulation.
# wlan7 stays unmanaged, as the checks before left it.
#
# Pelorin runs as an ordinary user there (uid 1000, no groups, no
# capabilities) with what a desktop session gives: a session bus at
# $XDG_RUNTIME_DIR/bus and a runtime folder of its own. A desktop's session
# tracker marks that user's session active and local, and NetworkManager's
# polkit policy lets an active local session scan ("allow_active" of
# org.freedesktop.NetworkManager.wifi.scan). The rig has no session tracker,
# so the rule below grants exactly that one action to that one user.
#
# As at a desktop login, the tray app starts with the session: under Xvfb
# (no tray, so its panel opens as a window) with the accessibility bus on
# the session bus, once NetworkManager has joined hwsim-ch36. It runs
# beside the checks from then on; its log is RIG_APP_LOG, its process id in
# the file RIG_APP_PID, and the display's number in RIG_DESKTOP/display
# (RIG_DESKTOP also holds Xvfb's screen file, Xvfb_screen0).
#
# Everything the checks need is exported by guest.sh (RIG_USER...,
# RIG_NM_...); build_networkmanager_scene runs in a subshell and prints why
# the scene could not be built, nothing when it stands.

NM_RUN=$RUN/networkmanager
# The command that starts NetworkManager in the client's namespace: the checks
# stop it and start it again with the same command.
NM_START=$NM_RUN/start.sh

# The user the app runs as: uid 1000, under the name the system gives it, or a
# name of the rig's own where the system has none.
rig_user_name() {
    local name
    name=$(getent passwd "$RIG_USER_ID" | cut -d: -f1)
    if [ -z "$name" ]; then
        name=pelorin-rig
        echo "$name:x:$RIG_USER_ID:$RIG_USER_ID:Pelorin rig user:$RIG_USER_HOME:/bin/sh" >> /etc/passwd
        getent group "$RIG_USER_ID" > /dev/null || echo "$name:x:$RIG_USER_ID:" >> /etc/group
    fi
    echo "$name"
}

# nm_profile ID SSID BAND CHANNEL AUTOCONNECT: a keyfile connection profile for an open network.
nm_profile() {
    printf '%s\n' '[connection]' "id=$1" "uuid=$(cat /proc/sys/kernel/random/uuid)" type=wifi \
        "interface-name=$RIG_CLIENT" "autoconnect=$5" '' '[wifi]' mode=infrastructure "ssid=$2" "band=$3" \
        "channel=$4" '' '[ipv4]' method=auto '' '[ipv6]' method=disabled
}

build_networkmanager_scene() {
    local pid
    # The crowded scene's networks cost the emulated CPU and serve no check here.
    for pid in "$RUN/hostapd-crowded.pid" "$RUN/hostapd-wide.pid"; do
        [ -s "$pid" ] && kill "$(cat "$pid")" 2>/dev/null
    done
    # The base access points start afresh: after the crowded scene their hostapd has been
    # seen to lose its netlink events (ENOBUFS) and with them every authentication frame.
    if [ -s "$RUN/hostapd.pid" ]; then
        pid=$(cat "$RUN/hostapd.pid")
        kill "$pid" 2>/dev/null
        # Gone, or a zombie that the guest's init has not reaped yet.
        wait_until 10 sh -c "! kill -0 $pid 2>/dev/null || [ \"\$(cut -d' ' -f3 /proc/$pid/stat)\" = Z ]" \
            || { echo "hostapd did not stop"; return; }
        hostapd -B -P "$RUN/hostapd.pid" -f "$OUT/hostapd-networkmanager.log" "$RUN"/hostapd-wlan[0-5].conf \
            < /dev/null > /dev/null 2>&1 || { echo "hostapd did not start again"; return; }
        local name
        for name in wlan0 wlan1 wlan2 wlan3 wlan4 wlan5; do
            wait_until 30 ap_enabled "$name" || { echo "access point $name did not start again"; return; }
        done
        say "access points started afresh"
    fi
    # The bare client leaves; NetworkManager joins from now on.
    if [ -s "$RUN/wpa_supplicant.pid" ]; then
        pid=$(cat "$RUN/wpa_supplicant.pid")
        kill "$pid" 2>/dev/null
        wait_until 10 sh -c "! kill -0 $pid" || { echo "the bare wpa_supplicant did not stop"; return; }
        rm -f "$RUN/wpa_supplicant.pid"
    fi
    in_client ip -4 addr flush dev "$RIG_CLIENT"
    in_client ip link set "$RIG_CLIENT" down

    # Channel 1's network gets a router and DHCP as channel 36's has.
    ip addr add "$RIG_SECOND_ROUTER/24" dev wlan0
    printf '%s\n' "start 10.77.1.100" "end 10.77.1.150" "interface wlan0" "lease_file $RUN/udhcpd-ch1.leases" \
        "pidfile $RUN/udhcpd-ch1.pid" "option subnet 255.255.255.0" "option router $RIG_SECOND_ROUTER" \
        "option lease 3600" > "$RUN/udhcpd-ch1.conf"
    : > "$RUN/udhcpd-ch1.leases"
    busybox udhcpd "$RUN/udhcpd-ch1.conf" < /dev/null > /dev/null 2>&1

    mkdir -p /run/dbus "$NM_RUN/connections"
    dbus-daemon --system --fork < /dev/null > "$OUT/system-bus.log" 2>&1 || { echo "the system bus did not start"; return; }
    say "system bus up"

    # What a desktop session grants through its session tracker, the rig grants by rule.
    cat > /etc/polkit-1/rules.d/50-pelorin-rig.rules <<RULE
// The Pelorin rig's desktop user may ask NetworkManager for Wi-Fi scans, as
// NetworkManager's own policy allows any active local session to.
polkit.addRule(function(action, subject) {
    if (action.id == "org.freedesktop.NetworkManager.wifi.scan" && subject.user == "$RIG_USER")
        return polkit.Result.YES;
});
RULE
    chmod 644 /etc/polkit-1/rules.d/50-pelorin-rig.rules
    /usr/lib/polkit-1/polkitd --no-debug < /dev/null > "$OUT/polkitd.log" 2>&1 &
    echo $! > "$RUN/polkitd.pid"

    # wpa_supplicant's D-Bus interface, as Debian's service file starts it, in the client's namespace.
    in_client wpa_supplicant -u -B -P "$RUN/wpa_supplicant-dbus.pid" -f "$OUT/wpa_supplicant-nm.log" -O "$RIG_NM_SUPPLICANT_CTRL" \
        < /dev/null > /dev/null 2>&1 || { echo "wpa_supplicant with D-Bus did not start"; return; }
    wait_until 10 dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
        string:fi.w1.wpa_supplicant1 || { echo "wpa_supplicant is not on the system bus"; return; }
    wait_until 10 dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
        string:org.freedesktop.PolicyKit1 || { echo "polkit is not on the system bus"; return; }
    say "wpa_supplicant and polkit on the system bus"

    cat > "$NM_RUN/NetworkManager.conf" <<CONF
[main]
plugins=keyfile
dhcp=internal
# The client's network has no working resolver on purpose: NetworkManager leaves resolv.conf alone.
dns=none
rc-manager=unmanaged
no-auto-default=*

[keyfile]
path=$NM_RUN/connections
unmanaged-devices=interface-name:$RIG_SECOND_CLIENT

[device]
wifi.scan-rand-mac-address=no

[connectivity]
enabled=false
CONF
    nm_profile "$RIG_NM_CONNECTION" hwsim-ch36 a 36 true > "$NM_RUN/connections/$RIG_NM_CONNECTION.nmconnection"
    nm_profile "$RIG_NM_SECOND_CONNECTION" "$RIG_SECOND_SSID" bg 1 false \
        > "$NM_RUN/connections/$RIG_NM_SECOND_CONNECTION.nmconnection"
    chmod 600 "$NM_RUN"/connections/*
    # NetworkManager manages a device once udev has seen it. The rig runs no udev, so it
    # writes what udev would have recorded for the client's devices: that they are set up.
    mkdir -p /run/udev/data
    local device
    for device in "$RIG_CLIENT" "$RIG_SECOND_CLIENT"; do
        echo "I:$(awk '{ printf "%d", $1 * 1000000 }' /proc/uptime)" \
            > "/run/udev/data/n$(in_client cat "/sys/class/net/$device/ifindex")"
    done
    # In the foreground of a background job, so that it logs to a file rather than to a syslog the rig lacks.
    printf '%s\n' '#!/bin/sh' "ip netns exec $RIG_NS NetworkManager --debug --config=$NM_RUN/NetworkManager.conf \\" \
        "    --state-file=$NM_RUN/NetworkManager.state --log-level=INFO < /dev/null >> $OUT/NetworkManager.log 2>&1 &" \
        "echo \$! > $RIG_NM_PID" > "$NM_START"
    chmod +x "$NM_START"
    "$NM_START"
    wait_until 20 dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
        string:org.freedesktop.NetworkManager \
        || { echo "NetworkManager is not on the system bus: $(tail -n 3 "$OUT/NetworkManager.log" | tr '\n' ' ')"; return; }
    say "NetworkManager started"

    # The user's session: a runtime folder, a home and a session bus, as a login would make them.
    mkdir -p "$RIG_USER_HOME/.config" "$RIG_USER_RUNTIME"
    chown -R "$RIG_USER_ID:$RIG_USER_ID" "$RIG_USER_HOME" "$RIG_USER_RUNTIME"
    chmod 700 "$RIG_USER_RUNTIME"
    setpriv --reuid="$RIG_USER_ID" --regid="$RIG_USER_ID" --clear-groups \
        env HOME="$RIG_USER_HOME" XDG_RUNTIME_DIR="$RIG_USER_RUNTIME" \
        dbus-daemon --session --fork --address="unix:path=$RIG_USER_RUNTIME/bus" --print-pid=1 \
        < /dev/null > "$RUN/session-bus.pid" 2> "$OUT/session-bus.log" || { echo "the user's session bus did not start"; return; }
    say "the user's session bus is up"

    joined() {
        [ "$(ip netns exec "$RIG_NS" nmcli -g GENERAL.STATE connection show "$RIG_NM_CONNECTION" 2>/dev/null)" = activated ]
    }
    wait_until 60 joined || { echo "NetworkManager did not join hwsim-ch36: $(nmcli_state)"; return; }
    say "NetworkManager joined hwsim-ch36"
    start_desktop_app
}

# The session's X display and the tray app on it, as the user; nothing of them holds the
# caller's output open (the scene is built in a command substitution).
start_desktop_app() {
    mkdir -p "$RIG_DESKTOP" && chown "$RIG_USER_ID:$RIG_USER_ID" "$RIG_DESKTOP"
    # A command, not a function, so that each program started with it is the process $! names
    # (ip, setpriv and env each hand over to the next).
    local session=(ip netns exec "$RIG_NS" setpriv --reuid="$RIG_USER_ID" --regid="$RIG_USER_ID" --clear-groups
        --inh-caps=-all --bounding-set=-all
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$RIG_USER_HOME" USER="$RIG_USER" LANG=C.UTF-8
        XDG_RUNTIME_DIR="$RIG_USER_RUNTIME" XDG_CONFIG_HOME="$RIG_USER_HOME/.config"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$RIG_USER_RUNTIME/bus")
    "${session[@]}" Xvfb -displayfd 3 -screen 0 800x900x24 -fbdir "$RIG_DESKTOP" -nolisten tcp \
        3> "$RIG_DESKTOP/display" < /dev/null > /dev/null 2>&1 &
    echo $! > "$RUN/desktop-xvfb.pid"
    wait_until 20 test -s "$RIG_DESKTOP/display" || { echo "Xvfb did not start"; return; }
    # The app logs its network changes and every on-demand scan, with the time of day.
    "${session[@]}" DISPLAY=":$(cat "$RIG_DESKTOP/display")" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        QT_LOGGING_RULES='pelorin.monitor.debug=true;pelorin.channels.debug=true;pelorin.platform.debug=true' \
        QT_MESSAGE_PATTERN='%{time hh:mm:ss.zzz} %{category}: %{message}' "$PELORIN" \
        < /dev/null > "$RIG_APP_LOG" 2>&1 &
    echo $! > "$RIG_APP_PID"
    say "the tray app started on display :$(cat "$RIG_DESKTOP/display")"
}

nmcli_state() { ip netns exec "$RIG_NS" nmcli -t device status 2>&1 | tr '\n' ' '; }
