# shellcheck shell=bash
# The headless KDE Plasma 5.27 desktop of the scenarios (the functions that
# tests/bureaux/lib.sh lists): KWin's virtual backend with two outputs and
# its Xwayland, kded5 (the notification area's StatusNotifierWatcher),
# plasmashell (panel, notification area, desktop), the KDE desktop portal,
# on a private session bus, all in BUREAU_DIR. The packages are
# PLASMA_PACKAGES of scripts/common.sh; nothing is installed here.
#
# Settings (environment, all optional): BUREAU_TAILLE=1920x1080 (each
# output's size), BUREAU_ECRANS=2 (outputs side by side), BUREAU_ECHELLE=1.
#
# Pitfalls met on the way: /usr/bin/kwin_wayland carries the file capability
# cap_sys_resource, which a root without it in its bounding set cannot exec:
# a copy without it runs (its name must still end in kwin_wayland). KWin
# lends its fake input device (plasma/entree.py) and its screenshots
# (plasma/kwin.py) only to a program whose desktop entry asks for them, found
# by the program's executable named in full in Exec, and sees a changed
# service cache about a second later: the helpers run on a copy of Python's
# interpreter that has such an entry, and bureau_lancer installs the
# program's own entry as its package would (PLASMA_SANS_ENTREE=1 leaves it
# out), then waits until KWin grants a probe installed with it. kded5 loads
# the notification area's watcher only when asked, and runs the settings'
# updates first, one of which waits for the activity manager, without which
# plasmashell gives up too. No screen locker, no animations, no clock in the
# panel, no action when the pointer reaches a screen's edge.

PLASMA_OUTILS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/plasma"
# The interpreter of the adapter's helpers (a copy of Python's, see below).
PLASMA_PYTHON=$BUREAU_DIR/bin/python3-plasma

_plasma_log() { echo "plasma: $*" >&2; }

# _plasma_attendre SECONDS COMMAND...: polls every 50 ms until COMMAND
# succeeds, for SECONDS at most.
_plasma_attendre() {
    local fin=$(($(date +%s%N) + $1 * 1000000000))
    shift
    while (($(date +%s%N) < fin)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

_plasma_nom() { busctl --user status "$1"; }

# The environment of everything the session runs: its bus, runtime and home
# folders (the daemons' settings and data stay in BUREAU_DIR), the system's
# programs (kded5's first settings' updates run a score of Python scripts).
_plasma_env() {
    env PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME="$BUREAU_DIR/home" \
        XDG_CONFIG_HOME="$BUREAU_DIR/home/.config" XDG_DATA_HOME="$BUREAU_DIR/home/.local/share" \
        XDG_CACHE_HOME="$BUREAU_DIR/home/.cache" \
        XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg "$@"
}

# _plasma_lancer NAME CMD...: starts detached (a session of its own), logs
# into NAME.log, records "NAME PID" (setsid may fork: the process tells its
# own id before it becomes CMD).
_plasma_lancer() {
    local nom=$1 _
    shift
    rm -f "$BUREAU_DIR/$nom.pid"
    # shellcheck disable=SC2016 # the inner shell expands them
    _plasma_env setsid sh -c 'echo $$ >"$0"; exec "$@"' "$BUREAU_DIR/$nom.pid" "$@" \
        >"$BUREAU_DIR/$nom.log" 2>&1 </dev/null &
    for _ in $(seq 100); do [ -s "$BUREAU_DIR/$nom.pid" ] && break; sleep 0.01; done
    echo "$nom $(cat "$BUREAU_DIR/$nom.pid")" >>"$BUREAU_DIR/pids"
}

_plasma_reglages() {
    local c=$BUREAU_DIR/home/.config
    mkdir -p "$c" "$BUREAU_DIR/home/Pictures" "$BUREAU_DIR/home/.local/share/applications"
    printf '[KDE]\nAnimationDurationFactor=0\n' >"$c/kdeglobals"
    # No action when the pointer reaches an edge or a corner of the screen.
    printf '[%s]\nBorderActivate=9\nBorderActivateAll=9\n\n' Effect-overview Effect-windowview \
        Effect-desktopgrid Effect-cube >"$c/kwinrc"
    printf '[ElectricBorders]\nTopLeft=None\nTop=None\nTopRight=None\nRight=None\n' >>"$c/kwinrc"
    printf 'BottomRight=None\nBottom=None\nBottomLeft=None\nLeft=None\n' >>"$c/kwinrc"
    # A copy of the interpreter may use KWin's fake input and screenshots
    # (the adapter's input and pictures): KWin finds a program's entry by
    # its executable, and Debian's own entry for /usr/bin/python3 grants
    # nothing.
    mkdir -p "$BUREAU_DIR/bin"
    cp "$(readlink -f /usr/bin/python3)" "$PLASMA_PYTHON"
    cat >"$BUREAU_DIR/home/.local/share/applications/tests-python.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Python of the test scenarios
Exec=$PLASMA_PYTHON
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2
EOF
    _plasma_env kbuildsycoca5 >"$BUREAU_DIR/kbuildsycoca.log" 2>&1
}

_plasma_bus() {
    mkdir -p "$BUREAU_DIR/services"
    cp /usr/share/dbus-1/services/org.freedesktop.impl.portal.PermissionStore.service \
        "$BUREAU_DIR/services/" 2>/dev/null || true
    cat >"$BUREAU_DIR/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$BUREAU_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$BUREAU_DIR/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    _plasma_env dbus-daemon --config-file="$BUREAU_DIR/bus.conf" --fork --print-pid=3 \
        3>"$BUREAU_DIR/bus.pid" >"$BUREAU_DIR/dbus.log" 2>&1 </dev/null || return 1
    echo "dbus $(cat "$BUREAU_DIR/bus.pid")" >>"$BUREAU_DIR/pids"
    _plasma_attendre 5 test -S "$BUREAU_DIR/bus"
}

_plasma_kwin() {
    local taille=${BUREAU_TAILLE:-1920x1080} x
    mkdir -p "$BUREAU_DIR/bin"
    cp /usr/bin/kwin_wayland "$BUREAU_DIR/bin/kwin_wayland"
    _plasma_lancer kwin "$BUREAU_DIR/bin/kwin_wayland" --virtual --width "${taille%x*}" \
        --height "${taille#*x}" --scale "${BUREAU_ECHELLE:-1}" --output-count "${BUREAU_ECRANS:-2}" \
        --xwayland --no-lockscreen --socket plasma-0
    _plasma_attendre 20 _plasma_nom org.kde.KWin.ScreenShot2 || {
        _plasma_log "KWin did not start, see $BUREAU_DIR/kwin.log"
        return 1
    }
    export WAYLAND_DISPLAY=plasma-0
    # KWin's Xwayland, on a display number KWin chose.
    local kwin
    kwin=$(awk '$1 == "kwin" { print $2 }' "$BUREAU_DIR/pids")
    _plasma_attendre 20 sh -c "pgrep -P $kwin -x Xwayland" || {
        _plasma_log "no Xwayland, see $BUREAU_DIR/kwin.log"
        return 1
    }
    x=$(pgrep -P "$kwin" -x Xwayland | head -n 1)
    DISPLAY=$(tr '\0' '\n' <"/proc/$x/cmdline" | grep -m1 '^:[0-9]*$')
    export DISPLAY
    _plasma_attendre 20 xdpyinfo || {
        _plasma_log "Xwayland $DISPLAY does not answer"
        return 1
    }
}

_plasma_entree() {
    mkfifo "$BUREAU_DIR/entree.fifo" "$BUREAU_DIR/reponses.fifo"
    _plasma_lancer entree "$PLASMA_PYTHON" -u "$PLASMA_OUTILS/entree.py" \
        "$BUREAU_DIR/entree.fifo" "$BUREAU_DIR/reponses.fifo"
    _plasma_attendre 10 grep -q pret "$BUREAU_DIR/entree.log" || {
        _plasma_log "no fake input, see $BUREAU_DIR/entree.log"
        return 1
    }
}

_plasma_coquille() {
    # First the activity manager: plasmashell gives up without it, and one of
    # the settings' updates that kded5 runs first waits for it.
    _plasma_lancer kactivitymanagerd /usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd
    _plasma_attendre 10 _plasma_nom org.kde.ActivityManager || return 1
    _plasma_lancer kded kded5
    _plasma_attendre 20 _plasma_nom org.kde.kded5 || {
        _plasma_log "kded5 did not start, see $BUREAU_DIR/kded.log"
        return 1
    }
    busctl --user call org.kde.kded5 /kded org.kde.kded5 loadModule s statusnotifierwatcher \
        >/dev/null
    _plasma_attendre 10 _plasma_nom org.kde.StatusNotifierWatcher || return 1
    _plasma_lancer plasmashell plasmashell --no-respawn
    # The notification area's host is up when plasmashell registers it.
    _plasma_attendre 60 sh -c 'busctl --user get-property org.kde.StatusNotifierWatcher \
        /StatusNotifierWatcher org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered |
        grep -q true' || {
        _plasma_log "plasmashell shows no notification area, see $BUREAU_DIR/plasmashell.log"
        return 1
    }
}

_plasma_portail() {
    _plasma_lancer portail-kde /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
    _plasma_attendre 20 _plasma_nom org.freedesktop.impl.portal.desktop.kde || return 1
    _plasma_lancer portail /usr/libexec/xdg-desktop-portal
    _plasma_attendre 20 sh -c 'busctl --user introspect org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.portal.Screenshot | grep -q Screenshot' || {
        _plasma_log "no Screenshot portal, see $BUREAU_DIR/portail.log"
        return 1
    }
}

bureau_demarrer() {
    local b t0
    for b in /usr/bin/kwin_wayland kded5 plasmashell kbuildsycoca5 dbus-daemon busctl xdpyinfo \
        /usr/bin/python3 /usr/libexec/xdg-desktop-portal \
        /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde \
        /usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd; do
        command -v "$b" >/dev/null || {
            _plasma_log "missing $b (PLASMA_PACKAGES of scripts/common.sh)"
            return 1
        }
    done
    t0=$(date +%s%N)
    mkdir -p "$BUREAU_DIR/run"
    chmod 0700 "$BUREAU_DIR/run"
    : >"$BUREAU_DIR/pids"
    export XDG_RUNTIME_DIR="$BUREAU_DIR/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$BUREAU_DIR/bus"
    export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=KDE
    export KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QPA_PLATFORM=wayland
    unset DISPLAY WAYLAND_DISPLAY
    if ! { _plasma_reglages && _plasma_bus && _plasma_kwin && _plasma_entree &&
        _plasma_coquille && _plasma_portail; }; then
        _plasma_log "start failed; stopping what was started"
        bureau_arreter
        return 1
    fi
    # A desktop at rest: no clock in the panel (a minute that turns between
    # two pictures would differ).
    busctl --user call org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell evaluateScript s \
        'panels().forEach(function (p) { p.widgets("org.kde.plasma.digitalclock").forEach(
             function (w) { w.remove(); }); });' >/dev/null
    _plasma_log "up in $((($(date +%s%N) - t0) / 1000000)) ms (Wayland $WAYLAND_DISPLAY, X $DISPLAY)"
}

# The processes of the session: every one that runs on its bus (those started
# here, their children and what the bus started).
_plasma_processus() {
    local f p
    for f in /proc/[0-9]*/environ; do
        p=${f#/proc/}
        p=${p%/environ}
        [ "$p" = $$ ] && continue
        { tr '\0' '\n' <"$f" | grep -qxF "DBUS_SESSION_BUS_ADDRESS=unix:path=$BUREAU_DIR/bus"; } \
            2>/dev/null && echo "$p"
    done
}

bureau_arreter() {
    [ -f "$BUREAU_DIR/pids" ] || return 0
    local pids=() pid nom bus='' vivants _
    while read -r nom pid; do
        if [ "$nom" = dbus ]; then bus=$pid; else pids=("$pid" "${pids[@]}"); fi
    done <"$BUREAU_DIR/pids"
    for pid in $(_plasma_processus); do
        [[ " ${pids[*]} $bus " == *" $pid "* ]] || pids+=("$pid")
    done
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for _ in $(seq 60); do
        vivants=0
        for pid in "${pids[@]}"; do
            kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null &&
                vivants=1
        done
        ((vivants)) || break
        sleep 0.05
    done
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    [ -z "$bus" ] || kill -TERM "$bus" 2>/dev/null
    : >"$BUREAU_DIR/pids"
}

# _plasma_commande LINE: one line to the fake input client, and its answer.
_plasma_commande() {
    local reponse
    echo "$*" >"$BUREAU_DIR/entree.fifo"
    read -r -t 10 reponse <"$BUREAU_DIR/reponses.fifo" || reponse="no answer"
    [ "$reponse" = ok ] || fail "input '$*': $reponse"
}

bureau_pointer() { _plasma_commande pointeur "$1" "$2"; }

bureau_bouton() { _plasma_commande bouton "$1" "${2:-left}"; }

bureau_touche() { _plasma_commande touche "$@"; }

bureau_taper() { _plasma_commande taper "$1"; }

# bureau_lancer wayland|xcb CMD...: the program on KWin directly or through its
# Xwayland. A program of ours gets its desktop entry installed first, as its
# package installs it (its Exec naming the binary under test); with
# PLASMA_SANS_ENTREE=1 it runs as a program that is not installed.
bureau_lancer() {
    local plateforme=$1
    shift
    _plasma_installer_entree "$1"
    case "$plateforme" in
    wayland) QT_QPA_PLATFORM=wayland start "$@" ;;
    xcb) QT_QPA_PLATFORM=xcb start "$@" ;;
    *) fail "bureau_lancer: wayland or xcb, not $plateforme" ;;
    esac
}

# _plasma_installer_entree BINARY: installs the desktop entry the build made
# for the program of that name (BUILD_DIR/packaging), its Exec naming BINARY,
# into the session's applications, and waits until KWin reads it (KWin sees
# a new service cache about a second after it is written).
_plasma_installer_entree() {
    local nom id entree cible
    nom=$(basename "$1")
    case "$nom" in
    zonograf) id=fr.ostralune.Zonograf ;;
    sigillum) id=fr.ostralune.Sigillum ;;
    *) return 0 ;;
    esac
    cible=$BUREAU_DIR/home/.local/share/applications/$id.desktop
    # A program not installed: its entry goes, if an earlier start put it.
    if [ -n "${PLASMA_SANS_ENTREE:-}" ]; then
        [ -e "$cible" ] || return 0
        rm "$cible"
        _plasma_relire_entrees || fail "KWin did not read the desktop entries again within 10 s"
        return 0
    fi
    entree=${BUILD_DIR:-}/packaging/$id.desktop
    [ -f "$entree" ] || fail "no desktop entry built: $entree"
    sed "s|^Exec=[^ ]*|Exec=$(readlink -f "$1")|" "$entree" >"$cible.nouvelle"
    # Installed already as it is (a program started again): nothing to read.
    if cmp -s "$cible.nouvelle" "$cible"; then
        rm "$cible.nouvelle"
        return 0
    fi
    mv "$cible.nouvelle" "$cible"
    _plasma_relire_entrees || fail "KWin did not read the new desktop entries within 10 s"
}

# _plasma_relire_entrees: rebuilds the service cache, with a probe's entry of
# a new name beside the others (a link to the interpreter's copy granted the
# screenshot interface), and waits until KWin grants the probe: KWin then
# reads the new cache.
_plasma_relire_entrees() {
    local n sonde a=$BUREAU_DIR/home/.local/share/applications
    n=$(($(cat "$BUREAU_DIR/sondes" 2>/dev/null || echo 0) + 1))
    echo "$n" >"$BUREAU_DIR/sondes"
    sonde=$BUREAU_DIR/bin/sonde-$n
    rm -f "$BUREAU_DIR"/bin/sonde-*
    ln "$PLASMA_PYTHON" "$sonde"
    printf '[Desktop Entry]\nType=Application\nName=Probe\nExec=%s\nNoDisplay=true\n%s\n' "$sonde" \
        'X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2' >"$a/tests-sonde.desktop"
    _plasma_env kbuildsycoca5 >>"$BUREAU_DIR/kbuildsycoca.log" 2>&1
    _plasma_attendre 10 "$sonde" "$PLASMA_OUTILS/kwin.py" sonde
}

bureau_photo() { "$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" photo "$1"; }

# A window's client area (without KWin's frame), in logical pixels.
bureau_fenetres() { "$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" fenetres "$BUREAU_DIR/kwin.log"; }

bureau_ecrans() { "$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" ecrans; }

bureau_presse_papiers() { timeout 5 wl-paste --no-newline -t "${1:-text/plain}"; }

# _plasma_element ID: the bus name and path ("name/path") of the
# notification-area item of that Id, once the watcher lists it.
_plasma_element() {
    local fin=$((SECONDS + 10)) e
    while ((SECONDS <= fin)); do
        for e in $(busctl --user get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
            org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null |
            grep -o '"[^"]*"' | tr -d '"'); do
            if busctl --user get-property "${e%%/*}" "/${e#*/}" org.kde.StatusNotifierItem Id \
                2>/dev/null | grep -qxF "s \"$1\""; then
                echo "$e"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no notification-area item '$1' within 10 s"
}

# _plasma_menu_de SERVICE PATH: the item's exported menu, if it has one.
_plasma_menu_de() {
    local menu
    menu=$(busctl --user get-property "$1" "$2" org.kde.StatusNotifierItem Menu 2>/dev/null |
        sed -n 's/^o "\(.*\)"$/\1/p')
    case "$menu" in "" | / | /NO_DBUSMENU) return 1 ;; esac
    echo "$menu"
}

# bureau_icone clic|menu|milieu [ID]: what plasmashell's notification area
# does on a click on the icon of the item ID (zonograf unless given), at the
# pointer: a left click calls Activate, a middle click SecondaryActivate, a
# right click ContextMenu, unless the item exports a menu, which Plasma then
# shows instead: its entries are printed ("id label" a line) and
# plasma_menu_choisir clicks one.
bureau_icone() {
    local e service chemin methode x y menu
    e=$(_plasma_element "${2:-zonograf}")
    service=${e%%/*} chemin=/${e#*/}
    case "$1" in
    clic) methode=Activate ;;
    milieu) methode=SecondaryActivate ;;
    menu)
        methode=ContextMenu
        if menu=$(_plasma_menu_de "$service" "$chemin"); then
            "$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" menu "$service" "$menu" ||
                fail "the item's menu could not be read"
            return
        fi
        ;;
    *) fail "bureau_icone: clic, menu or milieu, not $1" ;;
    esac
    read -r x y < <("$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" pointeur "$BUREAU_DIR/kwin.log")
    # Plasma does not wait for the answer (a program may answer once a box it
    # opened is closed).
    busctl --user --expect-reply=no call "$service" "$chemin" org.kde.StatusNotifierItem \
        "$methode" ii "$x" "$y" || fail "the notification-area item cannot be called ($methode)"
}

# Plasma only.

# plasma_menu_choisir LABEL [ID]: the entry of that label clicked in the menu
# that the item ID (zonograf unless given) exports, as Plasma's menu does.
plasma_menu_choisir() {
    local e service chemin menu
    e=$(_plasma_element "${2:-zonograf}")
    service=${e%%/*} chemin=/${e#*/}
    menu=$(_plasma_menu_de "$service" "$chemin") || fail "the item exports no menu"
    "$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" choisir "$service" "$menu" "$1" ||
        fail "no entry '$1' in the item's menu"
}

# plasma_details: the shown windows as KWin knows them, one a line:
# "pid=… skipTaskbar=… desktopFileName=… keepAbove=… active=… screen=…
# transient=… type=… noBorder=… geometry=X,Y,WxH caption=TITLE".
plasma_details() { "$PLASMA_PYTHON" "$PLASMA_OUTILS/kwin.py" details "$BUREAU_DIR/kwin.log"; }

# plasma_accorder_captures BINARY: KWin lends its screenshots to that program
# (an entry of its own asks for them, as a program's package would install).
plasma_accorder_captures() {
    local chemin
    chemin=$(readlink -f "$1")
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nNoDisplay=true\n%s\n' \
        "$(basename "$1")" "$chemin" 'X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2' \
        >"$BUREAU_DIR/home/.local/share/applications/tests-$(basename "$1").desktop"
    _plasma_relire_entrees || {
        _plasma_log "KWin did not read the new desktop entries within 10 s"
        return 1
    }
}

# plasma_fond IMAGE: the picture as every screen's wallpaper (a known content
# under no window, whose look does not change with the focus).
plasma_fond() {
    busctl --user call org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell evaluateScript s \
        "desktops().forEach(function (d) { d.wallpaperPlugin = 'org.kde.image';
         d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];
         d.writeConfig('Image', 'file://$(readlink -f "$1")'); });" >/dev/null ||
        fail "plasmashell did not take the wallpaper"
}

# plasma_spectacle FILE.png: the whole desktop as Plasma's own screenshot
# program takes it (without the pointer).
plasma_spectacle() {
    _plasma_env timeout 30 spectacle --background --nonotify --fullscreen --output "$1" \
        >>"$BUREAU_DIR/spectacle.log" 2>&1 && [ -s "$1" ]
}
