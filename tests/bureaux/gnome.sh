# shellcheck shell=bash
# The GNOME desktop of the scenarios: GNOME Shell 43 headless on Wayland, its
# Xwayland, its portals (gnome/session.sh). Sourced by scripts/with-bureau.sh
# (bureau_demarrer, bureau_arreter) and by every scenario through lib.sh (the
# other functions; see lib.sh). Packages: GNOME_PACKAGES in scripts/common.sh.
# Settings: ECRANS, the monitors' sizes left to right (default
# "1920x1080 1280x1024"), each at scale 1.
# GNOME has no notification area: bureau_icone skips the scenario.
# Screenshots through the portal are allowed at the start of every scenario,
# as for a user who answered "Allow" once; bureau_permission_capture changes
# that.

GNOME_OUTILS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/gnome"
# shellcheck source=gnome/session.sh
source "$GNOME_OUTILS/session.sh"
GNOME_DIR=${BUREAU_DIR:-}/gs

_gnome_shell() { /usr/bin/python3 "$GNOME_OUTILS/shell.py" "$@"; }

bureau_demarrer() {
    gs_demarrer "$GNOME_DIR" "${ECRANS:-1920x1080 1280x1024}" || return 1
    # A desktop at rest: no overview (GNOME opens it at start), no clock (a
    # minute that turns between two pictures would differ), no animations.
    gsettings set org.gnome.desktop.interface enable-animations false
    _gnome_shell eval 'Main.overview.hide(); Main.panel.statusArea.dateMenu.container.hide()' \
        >/dev/null || return 1
    # A key pressed once gives the seat its keyboard, without which Wayland
    # clients that read the clipboard (wl-paste) find no seat to use.
    _gnome_entree key Shift_L || return 1
    bureau_permission_capture oui
}

bureau_arreter() { gs_arreter "$GNOME_DIR"; }

bureau_lancer() {
    local plateforme=$1
    shift
    [ -x "$1" ] || fail "not built: $1"
    case $plateforme in
    wayland)
        env QT_QPA_PLATFORM=wayland "$@" >"$E2E_TMP/app.log" 2>&1 &
        ;;
    xcb)
        # Xwayland listens in gnome-shell's network namespace, on :0.
        nsenter -t "$(gs_pid "$GNOME_DIR")" -n env QT_QPA_PLATFORM=xcb DISPLAY=:0 \
            XAUTHORITY="$(_gs_xauthority "$GNOME_DIR")" "$@" >"$E2E_TMP/app.log" 2>&1 &
        ;;
    *) fail "bureau_lancer: no platform $plateforme" ;;
    esac
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

# _gnome_entree COMMAND : one command of gnome/entree.py, once it is done;
# false, with why on standard error, when it failed.
_gnome_entree() {
    local journal=$GNOME_DIR/entree.log avant n
    avant=$(grep -c -E '^(fait|erreur) ' "$journal" || true)
    echo "$*" >"$GNOME_DIR/entree.fifo"
    for _ in $(seq 250); do
        n=$(grep -c -E '^(fait|erreur) ' "$journal" || true)
        if ((n > avant)); then
            tail -n 1 "$journal" | grep -q '^fait ' && return 0
            echo "input: $(tail -n 1 "$journal")" >&2
            return 1
        fi
        sleep 0.02
    done
    echo "input: no answer to '$*'" >&2
    return 1
}

bureau_pointer() { _gnome_entree move "$1" "$2" || fail "pointer not moved to $1 $2"; }
bureau_bouton() { _gnome_entree "$1" "${2:-left}" || fail "button $1 ${2:-left} not pressed"; }
bureau_touche() { _gnome_entree key "$@" || fail "keys $* not pressed"; }
bureau_taper() { _gnome_entree type "$1" || fail "text not typed"; }

bureau_photo() {
    local photo=$GNOME_DIR/photo-$$.png
    _gnome_shell photo "$photo" && mv "$photo" "$1"
}

# A window's frame as the desktop places it (Qt's own title bar included on
# Wayland, mutter's on X11).
bureau_fenetres() { _gnome_shell fenetres; }
bureau_ecrans() { _gnome_shell ecrans; }
bureau_presse_papiers() { timeout 5 wl-paste --no-newline -t "${1:-text/plain}"; }
bureau_icone() { skip "GNOME has no notification area"; }

# GNOME only.

# bureau_permission_capture oui|non|aucune : the screenshot portal's
# permission for programs outside a sandbox (table "screenshot", id
# "screenshot", application ""): allowed, refused, or never asked.
bureau_permission_capture() {
    local store=(--session --dest org.freedesktop.impl.portal.PermissionStore
        --object-path /org/freedesktop/impl/portal/PermissionStore)
    local m=org.freedesktop.impl.portal.PermissionStore
    case $1 in
    oui | non)
        gdbus call "${store[@]}" --method $m.SetPermission screenshot true screenshot "" \
            "['$([ "$1" = oui ] && echo yes || echo no)']" >/dev/null
        ;;
    aucune)
        gdbus call "${store[@]}" --method $m.DeletePermission screenshot screenshot "" \
            >/dev/null 2>&1 || true
        ;;
    *) return 2 ;;
    esac
}

# bureau_permission_lue : what the permission store holds for it ("yes",
# "no", or nothing).
bureau_permission_lue() {
    gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
        --object-path /org/freedesktop/impl/portal/PermissionStore \
        --method org.freedesktop.impl.portal.PermissionStore.Lookup screenshot screenshot \
        2>/dev/null | sed -n "s/.*'': \['\([a-z]*\)'\].*/\1/p"
}

# bureau_bouton_shell LABEL [SECONDS] : prints "x y", the middle of the
# button of that label in the shell's own dialog (a portal's question),
# waiting for the dialog to show.
bureau_bouton_shell() {
    local end=$((SECONDS + ${2:-10})) place
    while ((SECONDS <= end)); do
        place=$(_gnome_shell bouton "$1" 2>/dev/null) && {
            echo "$place"
            return 0
        }
        sleep 0.2
    done
    return 1
}

# Inside a scenario: screenshots allowed, as bureau_demarrer left them.
if [ -n "${E2E_TMP:-}" ] && [ -d "$GNOME_DIR" ]; then
    bureau_permission_capture oui || true
fi
