#!/usr/bin/env bash
# bureaux: plasma
# Zonograf's icon in Plasma's notification area, on Wayland and through
# Xwayland: a left click opens the main window in front, known to the
# desktop by the program's desktop entry (on Wayland by name, on X11 by its
# class) and kept out of the taskbar; a
# middle click changes nothing; a right click reaches the program (Plasma
# calls ContextMenu, the item exporting no menu of its own) and shows the
# quit panel with its bottom-right corner at the pointer, whose click ends
# the program with status 0 and takes the icon away.
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

# icone_presente : whether the notification area lists an item of Zonograf's.
icone_presente() {
    local e
    for e in $(busctl --user get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems | grep -o '"[^"]*"' | tr -d '"'); do
        busctl --user get-property "${e%%/*}" "/${e#*/}" org.kde.StatusNotifierItem Id 2>/dev/null |
            grep -qxF 's "zonograf"' && return 0
    done
    return 1
}

# fenetre_principale : KWin's line for the main window (see plasma_details).
fenetre_principale() { plasma_details | grep -F " caption=Zonograf" | grep -v '<[0-9]*>' || true; }

for plateforme in wayland xcb; do
    # Through Xwayland the grabber of the desktop underneath is asked for.
    if [ $plateforme = xcb ]; then
        ZONOGRAF_CAPTEUR=kwin bureau_lancer xcb "$ZONOGRAF"
    else
        bureau_lancer wayland "$ZONOGRAF"
    fi
    bureau_pointer 1000 600
    bureau_icone clic
    attendre_fenetre '^Zonograf$' >/dev/null
    ligne=$(fenetre_principale)
    attendus=(skipTaskbar=true active=true)
    # An X11 window is known by its class, which the entry names (StartupWMClass).
    [ $plateforme = xcb ] || attendus+=(desktopFileName=fr.ostralune.Zonograf)
    for attendu in "${attendus[@]}"; do
        [[ " $ligne " == *" $attendu "* ]] ||
            fail "the main window is not $attendu ($plateforme): $ligne"
    done

    # The middle click: nothing shown, nothing hidden.
    bureau_icone milieu
    sleep 0.5
    still_running
    [ "$(fenetres_titrees '^' | wc -l)" = 1 ] ||
        fail "the middle click changed the windows ($plateforme): $(bureau_fenetres | tr '\n' ';')"

    # The right click: the frozen desktop with the quit panel at the pointer.
    bureau_pointer 1000 600
    bureau_icone menu
    attendre_fenetres 2 '^Form2' >/dev/null
    sleep 0.3
    bureau_photo "$E2E_TMP/panneau.png"
    # The panel (121 × 27 as designed, in the window colour) ends at the pointer.
    convert "$E2E_TMP/panneau.png" -crop 1x1+995+597 -depth 8 txt:- | grep -qi '#C1E7FF' ||
        fail "no quit panel just above and left of the pointer ($plateforme)"
    bureau_pointer 995 597
    bureau_bouton click
    wait_exit 5
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the quit panel ($plateforme)"
    for _ in $(seq 20); do
        icone_presente || break
        sleep 0.1
    done
    ! icone_presente || fail "the icon stays in the notification area ($plateforme)"
    attendre_fenetres 0 '^(Zonograf|Form2)' >/dev/null
done
