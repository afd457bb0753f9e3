# shellcheck shell=bash
# A headless GNOME Shell 43 on Wayland, for tests (Debian 12, as root, no
# display, no network, no service running). Sourced by ../gnome.sh:
#   gs_demarrer DIR "1920x1080 1280x1024"   starts it, state in DIR; writes DIR/env
#   gs_arreter DIR                          ends what gs_demarrer started, by pid
# Pieces: a private session bus (the standard service folders, so that dconf,
# the permission store and the portals are started on demand as on a real
# desktop) and a private "system" bus (gnome-shell asks for one); pipewire and
# wireplumber (mutter's screen casts, which the remote desktop's absolute
# pointer needs); gnome-shell --headless --wayland with one virtual monitor a
# size, laid out left to right; xdg-desktop-portal with its gnome and gtk
# backends; the remote-desktop input of entree.py.
# Xwayland: mutter takes the lowest free X display (from :0, 50 tries) and
# aborts without /tmp/.X11-unix. So that it collides with nobody, gnome-shell
# runs in mount and network namespaces of its own: a private /tmp (DIR bound
# back in) and private abstract sockets. X clients join its network namespace
# only (nsenter -n): they reach the X server :0 by its abstract socket and
# keep the machine's files. Files gnome-shell writes itself (screenshots) go
# into DIR.

GS_OUTILS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

_gs_log() { echo "gnome: $*" >&2; }

# _gs_attendre SECONDS COMMAND...: polls every 50 ms until COMMAND succeeds.
_gs_attendre() {
    local t=$(($1 * 20))
    shift
    while [ "$t" -gt 0 ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
        t=$((t - 1))
    done
    return 1
}

# _gs_lancer DIR NAME LOG CMD...: started detached; "NAME PID" noted in DIR/pids.
_gs_lancer() {
    local g=$1 nom=$2 journal=$3
    shift 3
    setsid "$@" >"$journal" 2>&1 </dev/null &
    echo "$nom $!" >>"$g/pids"
}

_gs_bus() {
    local g=$1 t sock
    for t in session system; do
        sock=$g/$([ $t = session ] && echo bus || echo sysbus)
        cat >"$g/$t.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$t</type>
  <keep_umask/>
  <listen>unix:path=$sock</listen>
  <auth>EXTERNAL</auth>
  $([ $t = session ] && echo '<standard_session_servicedirs/>')
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <allow user="*"/>
  </policy>
</busconfig>
EOF
        dbus-daemon --config-file="$g/$t.conf" --fork --print-pid=3 3>"$g/$t.pid" \
            >"$g/dbus-$t.log" 2>&1 </dev/null || return 1
        echo "dbus-$t $(cat "$g/$t.pid")" >>"$g/pids"
        _gs_attendre 5 test -S "$sock" || return 1
    done
}

# Settings of a test desktop: no welcome tour, no blanking nor lock, no
# banners, a French keyboard, and the harness's extension (extension/).
_gs_reglages() {
    local ext=essais@zonograf.ostralune.fr
    mkdir -p "$HOME/.local/share/gnome-shell/extensions"
    cp -r "$GS_OUTILS/extension" "$HOME/.local/share/gnome-shell/extensions/$ext"
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '99.0' &&
        gsettings set org.gnome.shell enabled-extensions "['$ext']" &&
        gsettings set org.gnome.desktop.session idle-delay 0 &&
        gsettings set org.gnome.desktop.screensaver lock-enabled false &&
        gsettings set org.gnome.desktop.notifications show-banners false &&
        gsettings set org.gnome.desktop.input-sources sources "[('xkb', 'fr')]"
}

_gs_shell() {
    local g=$1 ecrans=$2 m ecran=()
    for m in $ecrans; do ecran+=(--virtual-monitor "$m"); done
    mkdir -p "$g/nstmp"
    cat >"$g/ns.sh" <<EOF
set -e
mount -t tmpfs -o mode=1777 none $g/nstmp
mkdir -p $g/nstmp/.X11-unix
chmod 1777 $g/nstmp/.X11-unix
case $g in /tmp/*) mkdir -p "$g/nstmp/${g#/tmp/}"; mount --bind "$g" "$g/nstmp/${g#/tmp/}" ;; esac
mount --move $g/nstmp /tmp
exec "\$@"
EOF
    _gs_lancer "$g" gnome-shell "$g/gnome-shell.log" unshare --mount --net --propagation private \
        bash "$g/ns.sh" gnome-shell --headless --wayland "${ecran[@]}"
    _gs_attendre 60 test -S "$g/run/wayland-0" || {
        _gs_log "no Wayland socket; see $g/gnome-shell.log"
        return 1
    }
    _gs_attendre 60 busctl --user status org.gnome.Shell.Screenshot || {
        _gs_log "gnome-shell is not on the bus; see $g/gnome-shell.log"
        return 1
    }
}

_gs_portail() {
    local g=$1
    dbus-update-activation-environment HOME XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP \
        XDG_SESSION_TYPE WAYLAND_DISPLAY TMPDIR DBUS_SYSTEM_BUS_ADDRESS 2>/dev/null
    _gs_lancer "$g" xdp-gnome "$g/xdp-gnome.log" /usr/libexec/xdg-desktop-portal-gnome --verbose
    _gs_lancer "$g" xdp-gtk "$g/xdp-gtk.log" /usr/libexec/xdg-desktop-portal-gtk --verbose
    _gs_attendre 20 busctl --user status org.freedesktop.impl.portal.desktop.gnome || {
        _gs_log "no GNOME portal backend; see $g/xdp-gnome.log"
        return 1
    }
    _gs_lancer "$g" xdp "$g/xdp.log" /usr/libexec/xdg-desktop-portal --verbose
    _gs_attendre 20 sh -c 'busctl --user introspect org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.portal.Screenshot | grep -q Screenshot' || {
        _gs_log "no screenshot portal; see $g/xdp.log"
        return 1
    }
}

# The remote-desktop pointer and keyboard (entree.py), driven through DIR/entree.fifo.
_gs_entree() {
    local g=$1
    mkfifo "$g/entree.fifo"
    _gs_lancer "$g" entree "$g/entree.log" /usr/bin/python3 -u "$GS_OUTILS/entree.py" \
        "$g/entree.fifo"
    _gs_attendre 20 grep -q '^pret' "$g/entree.log" || {
        _gs_log "no remote-desktop input; see $g/entree.log"
        return 1
    }
}

# Xwayland's authority file, once mutter has written it.
_gs_xauthority() { compgen -G "$1/run/.mutter-Xwaylandauth.*" | head -n 1; }

gs_demarrer() {
    local g=$1 ecrans=${2:-1920x1080}
    [ -s "$g/pids" ] && {
        _gs_log "already running: $g/pids"
        return 1
    }
    mkdir -p "$g"/{run,home/Pictures,home/.config,tmp}
    chmod 700 "$g/run"
    : >"$g/pids"
    export HOME=$g/home XDG_RUNTIME_DIR=$g/run XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
    export XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome XDG_SESSION_CLASS=user TMPDIR=$g/tmp
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$g/bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$g/sysbus
    export WAYLAND_DISPLAY=wayland-0
    unset DISPLAY XAUTHORITY SWAYSOCK QT_QPA_PLATFORM
    _gs_bus "$g" && _gs_reglages || return 1
    _gs_lancer "$g" pipewire "$g/pipewire.log" pipewire
    _gs_attendre 10 test -S "$g/run/pipewire-0" || {
        _gs_log "no pipewire; see $g/pipewire.log"
        return 1
    }
    _gs_lancer "$g" wireplumber "$g/wireplumber.log" wireplumber
    _gs_shell "$g" "$ecrans" && _gs_portail "$g" && _gs_entree "$g" || return 1
    _gs_attendre 30 test -n "$(_gs_xauthority "$g")" || {
        _gs_log "no Xwayland; see $g/gnome-shell.log"
        return 1
    }
    {
        echo "export HOME='$HOME' XDG_RUNTIME_DIR='$XDG_RUNTIME_DIR' TMPDIR='$TMPDIR'"
        echo "export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome"
        echo "export DESKTOP_SESSION=gnome WAYLAND_DISPLAY=wayland-0"
        echo "export DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS'"
        echo "export DBUS_SYSTEM_BUS_ADDRESS='$DBUS_SYSTEM_BUS_ADDRESS'"
        echo "unset DISPLAY XAUTHORITY SWAYSOCK QT_QPA_PLATFORM"
    } >"$g/env"
}

# The pid of gnome-shell itself (the namespaces' first process is unshare,
# which execs bash, which execs gnome-shell: the same pid).
gs_pid() { awk '$1 == "gnome-shell" { print $2 }' "$1/pids"; }

# _gs_vivants PID...: true while one of them runs.
_gs_vivants() {
    local pid
    for pid; do kill -0 "$pid" 2>/dev/null && return 0; done
    return 1
}

gs_arreter() {
    local g=$1 pids=() nom pid bus
    [ -f "$g/pids" ] || return 0
    # Services the session bus started (dconf, the permission store...).
    bus=$(awk '$1 == "dbus-session" { print $2 }' "$g/pids")
    [ -z "$bus" ] || mapfile -t pids < <(pgrep -P "$bus")
    # Last started first; the buses at the very end.
    while read -r nom pid; do
        case $nom in dbus-*) ;; *) pids=("$pid" "${pids[@]}") ;; esac
    done <"$g/pids"
    while read -r nom pid; do
        case $nom in dbus-*) pids+=("$pid") ;; esac
    done <"$g/pids"
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for _ in $(seq 40); do
        _gs_vivants "${pids[@]}" || break
        sleep 0.05
    done
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    : >"$g/pids"
}
