#!/usr/bin/env bash
# bureaux: plasma
# Zonograf on Plasma grabs through KWin's own screenshots, which KWin lends
# to the program its installed desktop entry starts: every output frozen with
# its own pixels and without the pointer, though the pointer stands over the
# screen when "Capture" is clicked and over the frozen screen afterwards
# (nothing masked: the frozen desktop is the desktop as KWin draws it without
# the pointer, which is also Plasma's own screenshot program's picture); a
# zone is the desktop's pixels, on either output. On Wayland the program
# chooses KWin's road itself; through Xwayland (QT_QPA_PLATFORM=xcb) it is
# asked for.
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
for t in convert compare identify; do command -v $t >/dev/null || skip "$t missing"; done

# A known content on each output: noise as the wallpaper.
read -r _ x0 y0 w0 h0 _ < <(bureau_ecrans | head -n 1)
read -r _ x1 y1 _ < <(bureau_ecrans | sed -n 2p)
[ -n "${x1:-}" ] || skip "one output only"
convert -seed 3 -size "${w0}x$h0" xc:gray +noise Random -depth 8 "$E2E_TMP/bruit.png"
plasma_fond "$E2E_TMP/bruit.png"

# zone X1 Y1 X2 Y2 : a drag over the frozen desktop (logical points); the
# clipboard's picture must be those pixels of the desktop's picture.
zone() {
    bureau_pointer "$1" "$2"
    bureau_bouton down
    bureau_pointer $((($1 + $3) / 2)) $((($2 + $4) / 2))
    bureau_pointer "$3" "$4"
    bureau_bouton up
    attendre_fenetre '^Zonograf$' >/dev/null
    bureau_presse_papiers image/png >"$E2E_TMP/zone.png" || fail "no picture on the clipboard"
    meme_image "$E2E_TMP/zone.png" - "$E2E_TMP/bureau.png" "$(($3 - $1))x$(($4 - $2))+$1+$2" \
        "the zone $* ($plateforme)"
}

# capture_figee PX PY : "Capture" in the main window (the pointer there when
# it is clicked), then the frozen desktop, the pointer at PX PY over it, must
# be the desktop's picture.
capture_figee() {
    clic_principal 555 105
    attendre_fenetres 2 '^Form2' >/dev/null
    bureau_pointer "$1" "$2"
    photo_stable "$E2E_TMP/fige.png"
    meme_image "$E2E_TMP/fige.png" - "$E2E_TMP/bureau.png" - "the frozen desktop ($plateforme)"
}

premiere=1
for plateforme in wayland xcb; do
    if [ $plateforme = xcb ]; then
        ZONOGRAF_CAPTEUR=kwin bureau_lancer xcb "$ZONOGRAF"
    else
        bureau_lancer wayland "$ZONOGRAF"
    fi
    # The window opened and closed once: the desktop is then as it will be
    # when "Capture" hides the window (its icon there, the same window active).
    bureau_icone clic
    clic_principal 555 329 # "Fermer"
    attendre_fenetres 0 '^Zonograf$' >/dev/null
    # The pointer over the noise of the first output for the desktop's
    # picture, and there again over the frozen desktop.
    px=$((x0 + 500)) py=$((y0 + 350))
    bureau_pointer $px $py
    photo_stable "$E2E_TMP/bureau.png"
    if ((premiere)); then
        plasma_spectacle "$E2E_TMP/spectacle.png" || fail "spectacle took no picture"
        meme_image "$E2E_TMP/spectacle.png" - "$E2E_TMP/bureau.png" - \
            "spectacle's picture against the adapter's"
        premiere=0
    fi
    bureau_icone clic
    capture_figee $px $py
    # A zone on the first output on Wayland, on the second through Xwayland.
    if [ $plateforme = wayland ]; then
        zone $((x0 + 350)) $((y0 + 250)) $((x0 + 611)) $((y0 + 397))
    else
        zone $((x1 + 520)) $((y1 + 310)) $((x1 + 1101)) $((y1 + 699))
    fi
    still_running
    kill "$APP_PID"
    wait_exit 5
    attendre_fenetres 0 '^Zonograf$' >/dev/null
done
