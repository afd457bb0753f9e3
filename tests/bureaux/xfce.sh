# The XFCE desktop for the scenarios of this folder (see lib.sh): XFCE 4.18
# with xfwm4 and its compositor, xfce4-panel at the top of the primary
# monitor holding only its notification area (StatusNotifierItems from the
# session bus, XEmbed icons otherwise), xfconfd, on a session bus of its own.
# The X server is Xorg with the dummy driver, whose monitors are outputs as a
# graphics card's are: XFCE (through GTK) only knows monitors that have an
# output, which a split Xvfb screen does not give. Two monitors by default,
# 1920x1080 (primary) and 1280x1024 at its right; XFCE_MONITEURS gives others.
# Sourced by scripts/with-bureau.sh (bureau_demarrer, bureau_arreter) and by
# the scenarios (the rest, and xfce_menu for the panel's menus).

# Monitors as WxH+X+Y, device pixels; the first is the primary one.
XFCE_MONITEURS=${XFCE_MONITEURS:-1920x1080+0+0 1280x1024+1920+0}

# xfce_taille_ecran : "W H" of the X screen that holds every monitor.
xfce_taille_ecran() {
    local m w h x y l=0 b=0
    for m in $XFCE_MONITEURS; do
        IFS='x+' read -r w h x y <<<"$m"
        l=$((x + w > l ? x + w : l))
        b=$((y + h > b ? y + h : b))
    done
    echo "$l $b"
}

# xfce_xorg FICHIER : Xorg's settings: the dummy card with one output a
# monitor of XFCE_MONITEURS (DUMMY0, DUMMY1...), each with a mode of its size
# at its place, the first one primary; no input device (xdotool goes through
# XTEST). The screen has its size from the start: Xorg's dummy card grown
# later (xrandr --fb) no longer shows what a compositor draws.
xfce_xorg() {
    local m w h x y k i=0 l b
    read -r l b < <(xfce_taille_ecran)
    {
        cat <<CONF
Section "ServerFlags"
  Option "DontVTSwitch" "true"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "PciForceNone" "true"
EndSection
Section "Device"
  Identifier "carte"
  Driver "dummy"
  VideoRam 262144
CONF
        for m in $XFCE_MONITEURS; do
            echo "  Option \"Monitor-DUMMY$i\" \"m$i\""
            i=$((i + 1))
        done
        echo "EndSection"
        i=0
        for m in $XFCE_MONITEURS; do
            IFS='x+' read -r w h x y <<<"$m"
            # Timings of 60 Hz with short blanking (kHz of pixel clock); the
            # dummy card shows nothing.
            k=$(((w + 160) * (h + 40) * 60 / 1000))
            cat <<CONF
Section "Monitor"
  Identifier "m$i"
  HorizSync 1.0 - 2000.0
  VertRefresh 1.0 - 200.0
  Modeline "z$i" $((k / 1000)).$(printf %03d $((k % 1000))) $w $((w + 48)) $((w + 80)) $((w + 160)) $h $((h + 3)) $((h + 8)) $((h + 40))
  Option "PreferredMode" "z$i"
  Option "Position" "$x $y"
  Option "Enable" "true"
CONF
            ((i > 0)) || echo '  Option "Primary" "true"'
            echo "EndSection"
            i=$((i + 1))
        done
        cat <<CONF
Section "Screen"
  Identifier "ecran"
  Device "carte"
  Monitor "m0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $l $b
  EndSubSection
EndSection
CONF
    } >"$1"
}

# xfce_config DIR : the settings the desktop starts with (xfconf's channels,
# read by xfconfd from XDG_CONFIG_HOME): the panel with its notification
# area only, the window manager's compositor on, one workspace.
xfce_config() {
    local canaux=$1/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$canaux"
    cat >"$canaux/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="output-name" type="string" value="Primary"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="square-icons" type="bool" value="true"/>
    </property>
  </property>
</channel>
XML
    cat >"$canaux/xfwm4.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="use_compositing" type="bool" value="true"/>
    <property name="vblank_mode" type="string" value="off"/>
    <property name="workspace_count" type="int" value="1"/>
  </property>
</channel>
XML
}

# xfce_attendre SECONDES COMMANDE... : waits until the command succeeds.
xfce_attendre() {
    local fin=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < fin)) || return 1
        sleep 0.1
    done
}

# xfce_hote_sni : the panel hosts StatusNotifierItems (its watcher has a host).
xfce_hote_sni() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}

# xfce_compositeur : a compositing manager runs (it owns _NET_WM_CM_S0).
xfce_compositeur() {
    /usr/bin/python3 - <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
d = x.XOpenDisplay(None)
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0)) else 1)
PY
}

# xfce_lancer COMMANDE... : a process of the desktop, stopped with it.
XFCE_PIDS=()
xfce_lancer() {
    "$@" >>"$BUREAU_DIR/bureau.log" 2>&1 &
    XFCE_PIDS=($! "${XFCE_PIDS[@]}")
}

# xfce_echec MESSAGE : the desktop did not start; what it said is shown.
xfce_echec() {
    echo "xfce: $1" >&2
    tail -n 20 "$BUREAU_DIR/bureau.log" "$BUREAU_DIR/Xorg.log" >&2 2>/dev/null || true
    return 1
}

bureau_demarrer() {
    local t n
    for t in Xorg xrandr xfwm4 xfce4-panel dbus-daemon xdotool wmctrl xprop xwininfo xclip import \
        convert; do
        command -v "$t" >/dev/null || { echo "xfce: $t missing" >&2; return 1; }
    done
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
        echo "xfce: Xorg's dummy driver missing" >&2
        return 1
    }
    export XDG_RUNTIME_DIR=$BUREAU_DIR/run XDG_CONFIG_HOME=$BUREAU_DIR/config
    export XDG_CACHE_HOME=$BUREAU_DIR/cache XDG_DATA_HOME=$BUREAU_DIR/data
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    xfce_config "$XDG_CONFIG_HOME"
    # What an XFCE session tells its programs.
    export XDG_CURRENT_DESKTOP=XFCE XDG_SESSION_DESKTOP=xfce XDG_SESSION_TYPE=x11
    # No accessibility bus to look for.
    export NO_AT_BRIDGE=1
    unset WAYLAND_DISPLAY

    n=150
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    xfce_xorg "$BUREAU_DIR/xorg.conf"
    xfce_lancer Xorg ":$n" -config "$BUREAU_DIR/xorg.conf" -logfile "$BUREAU_DIR/Xorg.log" \
        -noreset -nolisten tcp -novtswitch -sharevts
    export DISPLAY=":$n"
    xfce_attendre 15 xdpyinfo || xfce_echec "Xorg did not start" || return 1

    # The session bus, with nothing started on demand: the desktop's services
    # are started here.
    cat >"$BUREAU_DIR/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:path=$BUREAU_DIR/bus</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
CONF
    xfce_lancer dbus-daemon --config-file="$BUREAU_DIR/bus.conf" --nofork
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$BUREAU_DIR/bus
    xfce_attendre 10 test -S "$BUREAU_DIR/bus" || xfce_echec "no session bus" || return 1
    xfce_lancer /usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd
    xfce_attendre 10 dbus-send --session --print-reply --dest=org.xfce.Xfconf /org/xfce/Xfconf \
        org.freedesktop.DBus.Peer.Ping || xfce_echec "xfconfd did not start" || return 1

    xfce_lancer xfwm4 --compositor=on --sm-client-disable
    xfce_attendre 10 wmctrl -m || xfce_echec "xfwm4 did not start" || return 1
    xfce_attendre 10 xfce_compositeur || xfce_echec "xfwm4's compositor is off" || return 1
    xfce_lancer xfce4-panel --sm-client-disable --disable-wm-check
    xfce_attendre 15 xfce_hote_sni || xfce_echec "the panel's notification area did not come" ||
        return 1
    # The panel drawn at its place.
    xfce_attendre 10 xfce_panneau || xfce_echec "the panel is not shown" || return 1
}

bureau_arreter() {
    local pid
    for pid in "${XFCE_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${XFCE_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    XFCE_PIDS=()
}

bureau_lancer() {
    local plateforme=$1
    shift
    [ "$plateforme" = xcb ] || skip "XFCE 4.18 has no Wayland session"
    [ -x "$1" ] || fail "not built: $1"
    QT_QPA_PLATFORM=xcb "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

bureau_pointer() { xdotool mousemove "$1" "$2"; }

bureau_bouton() {
    local b
    case ${2:-left} in
    left) b=1 ;;
    middle) b=2 ;;
    right) b=3 ;;
    *) fail "bureau_bouton: no button $2" ;;
    esac
    case $1 in
    down) xdotool mousedown "$b" ;;
    up) xdotool mouseup "$b" ;;
    click) xdotool click "$b" ;;
    *) fail "bureau_bouton: no action $1" ;;
    esac
}

bureau_touche() { xdotool key --clearmodifiers --delay 30 "$@"; }

bureau_taper() { xdotool type --delay 20 "$1"; }

# Xorg's own picture of the screen: what the compositor shows, no pointer.
bureau_photo() { import -window root "$1"; }

# xfce_titre ID : the window's title (_NET_WM_NAME, else WM_NAME).
xfce_titre() {
    xprop -id "$1" _NET_WM_NAME WM_NAME 2>/dev/null |
        sed -n 's/^\(_NET_WM_NAME\|WM_NAME\)([A-Z0-9_]*) = "\(.*\)"$/\2/p' | head -n 1
}

# Bottom to top, as the window manager stacks them.
bureau_fenetres() {
    local id x y w h etat
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
        read -r x y w h etat < <(xwininfo -id "$id" 2>/dev/null | awk '
            /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
            /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State:/ { e = $NF }
            END { print x, y, w, h, e }') || continue
        [ "$etat" = IsViewable ] || continue
        echo "$x $y $w $h $(xfce_titre "$id")"
    done
}

bureau_presse_papiers() { timeout 5 xclip -selection clipboard -t "${1:-text/plain}" -o; }

bureau_ecrans() {
    xrandr --listmonitors | awk 'NR > 1 {
        split($3, g, /[\/x+]/); print $NF, g[5], g[6], g[1], g[3], 1 }'
}

# xfce_panneau : "x y largeur hauteur" of the panel (its window), once shown.
xfce_panneau() {
    local id
    id=$(xdotool search --onlyvisible --class '^xfce4-panel$' 2>/dev/null | head -n 1)
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# xfce_icone : "x y" of the middle of the program's icon in the panel. An
# XEmbed icon is a window of the program's own; a StatusNotifierItem is
# drawn by the panel, whose notification area holds nothing else: it is
# what differs from the panel's background.
xfce_icone() {
    local w h x y WIDTH HEIGHT X Y px py pw ph boite
    for w in $(xdotool search --onlyvisible --class '^zonograf$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
        if ((WIDTH <= 64)); then
            echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
            return 0
        fi
    done
    read -r px py pw ph < <(xfce_panneau) || return 1
    # The panel less its edge lines; -trim keeps what differs from its corner.
    boite=$(import -window root -crop "${pw}x$((ph - 4))+$px+$((py + 2))" +repage png:- |
        convert png:- -fuzz 3% -trim -format '%w %h %X %Y' info: 2>/dev/null) || return 1
    read -r w h x y <<<"$boite"
    x=${x#+} y=${y#+}
    # Nothing but background: -trim leaves one pixel.
    ((w > 4 && h > 4)) || return 1
    echo $((px + x + w / 2)) $((py + 2 + y + h / 2))
}

# xfce_menu_ouvert : the id of the menu the panel shows (an override-redirect
# window of the panel or of its notification area's process), if any.
xfce_menu_ouvert() {
    local w
    for w in $(xdotool search --onlyvisible --class '^(xfce4-panel|wrapper-2.0)$' 2>/dev/null); do
        if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# xfce_menu ENTREE NOMBRE : clicks the ENTREE-th (from 1) of the NOMBRE
# entries of the menu the panel shows, as a user does. The menu's body is
# what differs from the corners of its window (shadows around it); its
# entries share its height.
xfce_menu() {
    local id fin=$((SECONDS + 5)) X Y WIDTH HEIGHT w h x y corps
    until id=$(xfce_menu_ouvert); do
        ((SECONDS < fin)) || fail "the panel shows no menu"
        sleep 0.1
    done
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    corps=$(import -window "$id" png:- | convert png:- -fuzz 10% -trim -format '%w %h %X %Y' info:)
    read -r w h x y <<<"$corps"
    x=$((${x#+} + (X > 0 ? X : 0))) y=$((${y#+} + (Y > 0 ? Y : 0)))
    xdotool mousemove $((x + w / 2)) $((y + h * (2 * $1 - 1) / (2 * $2)))
    sleep 0.2
    xdotool click 1
    sleep 0.3
}

bureau_icone() {
    local p b fin=$((SECONDS + 10))
    until p=$(xfce_icone); do
        ((SECONDS < fin)) || fail "no notification-area icon in the panel within 10s"
        sleep 0.2
    done
    case $1 in
    clic) b=1 ;;
    menu) b=3 ;;
    milieu) b=2 ;;
    *) fail "bureau_icone: no click '$1'" ;;
    esac
    xdotool mousemove "${p% *}" "${p#* }" click "$b"
    sleep 0.3
}
