#!/bin/bash
# A headless Wayland desktop for tests (Debian 12, as root, no display):
#   sway (wlroots headless backend, pixman renderer) on a private session D-Bus,
#   a virtual pointer and keyboard on its seat, pipewire, xdg-desktop-portal with the wlr
#   backend (Screenshot), a small Access backend (without one the Screenshot
#   portal is not exported) and a StatusNotifier watcher (the tray).
#
#   eval "$(tests/wayland/session.sh start)"  # prints `export ...` lines
#   tests/wayland/session.sh selftest         # one portal screenshot, checked
#   tests/wayland/session.sh stop             # ends what start started, by pid
# or source it and call wl_session_start / wl_session_stop.
# The packages are WAYLAND_PACKAGES in scripts/common.sh; nothing is installed here.
#
# Settings (environment, all optional):
#   WL_DIR=/tmp/wl-session  state folder (runtime dir, bus, logs, pids)
#   WL_SIZE=1920x1080       output size in device pixels    WL_SCALE=1  output scale
#   WL_BG='#336699'         background colour
#   WL_TRAY=shim|none       StatusNotifier watcher or none (no tray)
#   WL_PORTAL=1|0           0: no portal at all (a desktop without one)
#   WL_CURSOR=vide|default  the compositor's pointer: invisible (a theme of
#                           transparent pointers, curseurs_vides.py) or sway's own
#
# Pitfalls: sway refuses uid 0, so it runs in a user namespace mapped to uid
# 1000; the wlr backend needs a running pipewire even for screenshots and always
# writes /tmp/out.png (one portal screenshot at a time); the seat of a headless
# sway has no pointer nor keyboard until a client creates virtual ones; the
# headless backend has no cursor plane, so the pointer is drawn into every
# frame, screen copies included (hence WL_CURSOR=vide), and a change of the
# seat's cursor theme while running leaves the virtual pointer's clicks
# unheard.

WL_TOOLS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

_wl_log() { echo "wl-session: $*" >&2; }

# _wl_wait SECONDS COMMAND...: polls every 50 ms until COMMAND succeeds.
_wl_wait() {
    local t=$(($1 * 20))
    shift
    while [ "$t" -gt 0 ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
        t=$((t - 1))
    done
    return 1
}

_wl_has_name() { busctl --user status "$1"; }

# _wl_spawn NAME LOG CMD...: starts detached, records "NAME PID".
_wl_spawn() {
    local name=$1 log=$2
    shift 2
    setsid "$@" >"$log" 2>&1 </dev/null &
    echo "$name $!" >>"$WL_DIR/pids"
}

wl_session_start() {
    WL_DIR=${WL_DIR:-/tmp/wl-session}
    if [ -s "$WL_DIR/pids" ]; then
        _wl_log "already running? stop it first ($WL_DIR/pids)"
        return 1
    fi
    _wl_session_start || {
        _wl_log "start failed; stopping what was started"
        wl_session_stop
        return 1
    }
}

_wl_bus() {
    cp /usr/share/dbus-1/services/org.freedesktop.impl.portal.PermissionStore.service \
        "$WL_DIR/services/" 2>/dev/null || true
    cat >"$WL_DIR/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$WL_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$WL_DIR/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    "${WL_DENV[@]}" dbus-daemon --config-file="$WL_DIR/bus.conf" --fork --print-pid=3 \
        3>"$WL_DIR/bus.pid" >"$WL_DIR/dbus.log" 2>&1 </dev/null || return 1
    echo "dbus $(cat "$WL_DIR/bus.pid")" >>"$WL_DIR/pids"
    _wl_wait 5 test -S "$WL_DIR/bus"
}

_wl_sway() {
    local size=${WL_SIZE:-1920x1080}
    cat >"$WL_DIR/sway.conf" <<EOF
output HEADLESS-1 resolution $size position 0,0 scale ${WL_SCALE:-1} bg ${WL_BG:-#336699} solid_color
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
seat seat0 xcursor_theme ${WL_CURSOR:-vide} 24
EOF
    local asuser=(unshare --user --map-user=1000 --map-group=1000)
    if ! "${asuser[@]}" true 2>/dev/null; then
        # no user namespaces: a real unprivileged user owning the runtime dir
        id wltest >/dev/null 2>&1 || useradd -r -M -s /usr/sbin/nologin wltest
        chown wltest: "$WL_DIR/run"
        asuser=(setpriv --reuid=wltest --regid=wltest --init-groups)
    fi
    # A theme of invisible pointers (WL_CURSOR, and XCURSOR_THEME for programs).
    /usr/bin/python3 "$WL_TOOLS_DIR/curseurs_vides.py" "$WL_DIR/icons"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        XCURSOR_PATH="$WL_DIR/icons:${XCURSOR_PATH:-$HOME/.icons:/usr/share/icons:/usr/share/pixmaps}" \
        _wl_spawn sway "$WL_DIR/sway.log" "${asuser[@]}" sway -c "$WL_DIR/sway.conf"
    _wl_wait 10 compgen -G "$WL_DIR/run/wayland-[0-9]" || {
        _wl_log "sway did not start, see $WL_DIR/sway.log"
        return 1
    }
    WAYLAND_DISPLAY=$(cd "$WL_DIR/run" && ls -d wayland-[0-9] | head -1)
    export WAYLAND_DISPLAY
    _wl_wait 10 compgen -G "$WL_DIR/run/sway-ipc.*.sock" || return 1
    SWAYSOCK=$(ls "$WL_DIR"/run/sway-ipc.*.sock | head -1)
    export SWAYSOCK
    _wl_wait 10 sh -c 'swaymsg -t get_outputs | grep -q HEADLESS-1' || return 1
    # A pointer and a keyboard on the seat, so that clients get their events;
    # tests drive them through $WL_DIR/input.fifo (see virtual_input.py).
    local keymap=""
    printf '%s\n' 'xkb_keymap {' 'xkb_keycodes { include "evdev+aliases(qwerty)" };' \
        'xkb_types { include "complete" };' 'xkb_compat { include "complete" };' \
        'xkb_symbols { include "pc+us+inet(evdev)" }; };' >"$WL_DIR/keymap.src"
    if command -v xkbcomp >/dev/null && xkbcomp -w 0 -xkb "$WL_DIR/keymap.src" "$WL_DIR/keymap.xkb" \
        2>/dev/null; then
        keymap=$WL_DIR/keymap.xkb
    else
        _wl_log "no keymap (xkbcomp): a pointer without a keyboard"
    fi
    mkfifo "$WL_DIR/input.fifo"
    _wl_spawn input "$WL_DIR/input.log" /usr/bin/python3 -u "$WL_TOOLS_DIR/virtual_input.py" \
        "$WL_DIR/input.fifo" $keymap
    _wl_wait 5 grep -q ready "$WL_DIR/input.log" || {
        _wl_log "no virtual pointer, see $WL_DIR/input.log"
        return 1
    }
}

_wl_portal() {
    _wl_spawn pipewire "$WL_DIR/pipewire.log" "${WL_DENV[@]}" pipewire
    _wl_wait 10 test -S "$WL_DIR/run/pipewire-0" || {
        _wl_log "pipewire did not start"
        return 1
    }
    cp /usr/share/xdg-desktop-portal/portals/wlr.portal "$WL_DIR/portals/"
    cat >"$WL_DIR/portals/testaccess.portal" <<'EOF'
[portal]
DBusName=org.freedesktop.impl.portal.desktop.testaccess
Interfaces=org.freedesktop.impl.portal.Access;
UseIn=sway;wlroots;
EOF
    _wl_spawn access-shim "$WL_DIR/access_shim.log" /usr/bin/python3 "$WL_TOOLS_DIR/access_shim.py"
    _wl_spawn xdpw "$WL_DIR/xdpw.log" "${WL_DENV[@]}" /usr/libexec/xdg-desktop-portal-wlr -l INFO
    _wl_wait 10 _wl_has_name org.freedesktop.impl.portal.desktop.testaccess || return 1
    _wl_wait 10 _wl_has_name org.freedesktop.impl.portal.desktop.wlr || {
        _wl_log "xdg-desktop-portal-wlr failed, see $WL_DIR/xdpw.log"
        return 1
    }
    _wl_spawn xdp "$WL_DIR/xdp.log" "${WL_DENV[@]}" XDG_DESKTOP_PORTAL_DIR="$WL_DIR/portals" \
        /usr/libexec/xdg-desktop-portal -v
    _wl_wait 10 sh -c 'busctl --user introspect org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.portal.Screenshot | grep -q Screenshot' || {
        _wl_log "no Screenshot portal, see $WL_DIR/xdp.log"
        return 1
    }
}

_wl_session_start() {
    local b
    for b in sway swaybg swaymsg grim pipewire dbus-daemon busctl unshare /usr/bin/python3 \
        /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr; do
        command -v "$b" >/dev/null || {
            _wl_log "missing $b (WAYLAND_PACKAGES of scripts/common.sh)"
            return 1
        }
    done
    local t0
    t0=$(date +%s%N)
    rm -rf "$WL_DIR"
    mkdir -p "$WL_DIR"/{run,portals,services,home/data,home/config,home/cache}
    chmod 0700 "$WL_DIR/run"
    : >"$WL_DIR/pids"

    # Shared by everything started here (bus-activated services inherit the bus's).
    export XDG_RUNTIME_DIR="$WL_DIR/run" XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WL_DIR/bus"
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
    # The daemons keep their data (permission store, ...) inside WL_DIR.
    WL_DENV=(env XDG_DATA_HOME="$WL_DIR/home/data" XDG_CONFIG_HOME="$WL_DIR/home/config"
        XDG_CACHE_HOME="$WL_DIR/home/cache")

    _wl_bus || {
        _wl_log "dbus-daemon failed, see $WL_DIR/dbus.log"
        return 1
    }
    _wl_sway || return 1
    if [ "${WL_PORTAL:-1}" = 1 ]; then _wl_portal || return 1; fi
    if [ "${WL_TRAY:-shim}" = shim ]; then
        _wl_spawn sni-watcher "$WL_DIR/sni_watcher.log" env SNI_WATCHER_LOG="$WL_DIR/sni_items.txt" \
            /usr/bin/python3 "$WL_TOOLS_DIR/sni_watcher.py"
        _wl_wait 10 _wl_has_name org.kde.StatusNotifierWatcher || {
            _wl_log "tray watcher failed"
            return 1
        }
    fi
    {
        echo "export XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR'"
        echo "export WAYLAND_DISPLAY='$WAYLAND_DISPLAY'"
        echo "export SWAYSOCK='$SWAYSOCK'"
        echo "export DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS'"
        echo "export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland"
        echo "export WL_DIR='$WL_DIR'"
        echo "unset DISPLAY"
    } >"$WL_DIR/env"
    _wl_log "up in $((($(date +%s%N) - t0) / 1000000)) ms; environment in $WL_DIR/env"
    cat "$WL_DIR/env"
}

wl_session_stop() {
    WL_DIR=${WL_DIR:-/tmp/wl-session}
    [ -f "$WL_DIR/pids" ] || return 0
    local buspid="" pids=() name pid svc nm
    [ -f "$WL_DIR/bus.pid" ] && buspid=$(cat "$WL_DIR/bus.pid")
    # Services the bus started itself (those of $WL_DIR/services) left their
    # parent: found by their bus names.
    for svc in "$WL_DIR"/services/*.service; do
        [ -f "$svc" ] || continue
        nm=$(sed -n 's/^Name=//p' "$svc")
        pid=$(DBUS_SESSION_BUS_ADDRESS="unix:path=$WL_DIR/bus" busctl --user status "$nm" 2>/dev/null |
            sed -n 's/^PID=//p')
        [ -n "$pid" ] && pids+=("$pid")
    done
    while read -r name pid; do [ "$name" != dbus ] && pids=("$pid" "${pids[@]}"); done <"$WL_DIR/pids"
    [ -n "$buspid" ] && pids+=("$buspid") # the bus goes last
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    local alive
    for _ in $(seq 1 40); do
        alive=0
        for pid in "${pids[@]}"; do
            kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null &&
                alive=1
        done
        [ $alive = 0 ] && break
        sleep 0.05
    done
    for pid in "${pids[@]}"; do
        grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
    done
    : >"$WL_DIR/pids"
    _wl_log "stopped ${#pids[@]} processes"
}

# A portal round trip without Qt: stays on the bus until Response, checks the PNG.
wl_session_selftest() {
    WL_DIR=${WL_DIR:-/tmp/wl-session}
    # shellcheck disable=SC1091
    . "$WL_DIR/env"
    /usr/bin/python3 - <<'EOF'
import struct, sys, time, dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
tok = "selftest%d" % int(time.time() * 1000)
path = "/org/freedesktop/portal/desktop/request/%s/%s" % (bus.get_unique_name()[1:].replace(".", "_"), tok)
loop, res = GLib.MainLoop(), {}
def on_resp(code, results):
    res["code"], res["uri"] = int(code), str(results.get("uri", "")); loop.quit()
bus.add_signal_receiver(on_resp, "Response", "org.freedesktop.portal.Request", None, path)
portal = bus.get_object("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop")
t0 = time.monotonic()
portal.Screenshot("", {"interactive": False, "handle_token": tok}, dbus_interface="org.freedesktop.portal.Screenshot")
GLib.timeout_add(10000, loop.quit); loop.run()
ms = (time.monotonic() - t0) * 1000
if res.get("code") != 0:
    print("selftest: FAIL response=%s" % res.get("code")); sys.exit(1)
with open(res["uri"][len("file://"):], "rb") as f:
    head = f.read(24)
w, h = struct.unpack(">II", head[16:24])
print("selftest: PASS uri=%s size=%dx%d %.0f ms" % (res["uri"], w, h, ms))
EOF
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    case "${1:-}" in
    start) wl_session_start ;;
    stop) wl_session_stop ;;
    selftest) wl_session_selftest ;;
    *)
        echo "usage: $0 start|stop|selftest" >&2
        exit 2
        ;;
    esac
fi
