#!/usr/bin/env bash
# bureaux: plasma
# Zonograf on Plasma when KWin does not lend it its screenshots (a program
# run without its installed desktop entry): the grab goes through the KDE
# portal, every output frozen and a zone taken away from the pointer (which
# that portal draws into its picture) is the desktop's pixels. Without the
# user's pictures folder, where the KDE portal writes its picture, the
# capture fails with a box that says so and names the folder, as a screen
# reader reads it (no frozen screen), and works again once the folder is
# back.
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
for t in convert compare identify; do command -v $t >/dev/null || skip "$t missing"; done

read -r _ _ _ w0 h0 _ < <(bureau_ecrans | head -n 1)
read -r _ x1 y1 _ < <(bureau_ecrans | sed -n 2p)
[ -n "${x1:-}" ] || skip "one output only"
# Noise in blocks of 8 × 8 pixels: the KDE portal often fails to read the
# picture of a desktop of fine noise back from KWin ("libpng error: Read
# Error" in its log), a picture it takes as PNG.
convert -seed 5 -size $((w0 / 8))x$((h0 / 8)) xc:gray +noise Random -scale 800% -depth 8 \
    "$E2E_TMP/bruit.png"
plasma_fond "$E2E_TMP/bruit.png"

images=$BUREAU_DIR/home/Pictures
restaurer() {
    [ -d "$images.cache" ] && mv "$images.cache" "$images"
    e2e_cleanup
}
trap restaurer EXIT

# The accessibility bus on the desktop's bus, for the box's text.
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core missing"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi missing"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
E2E_SERVERS+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The program and the portal in the same home, as in a user's session.
HOME=$BUREAU_DIR/home PLASMA_SANS_ENTREE=1 bureau_lancer wayland "$ZONOGRAF"
bureau_icone clic
clic_principal 555 329 # "Fermer": the desktop as it is when "Capture" hides the window
attendre_fenetres 0 '^Zonograf$' >/dev/null
photo_stable "$E2E_TMP/bureau.png"
bureau_icone clic
clic_principal 555 105 # "Capture"
attendre_fenetres 2 '^Form2' 20 >/dev/null
# A zone on the second output, the pointer on the first.
bureau_pointer $((x1 + 400)) $((y1 + 300))
bureau_bouton down
bureau_pointer $((x1 + 500)) $((y1 + 350))
bureau_pointer $((x1 + 613)) $((y1 + 419))
bureau_bouton up
attendre_fenetre '^Zonograf$' >/dev/null
bureau_presse_papiers image/png >"$E2E_TMP/zone.png" || fail "no picture on the clipboard"
meme_image "$E2E_TMP/zone.png" - "$E2E_TMP/bureau.png" 213x119+$((x1 + 400))+$((y1 + 300)) \
    "the zone through the portal"

# No pictures folder: a box titled as the program, no frozen screen.
mv "$images" "$images.cache"
clic_principal 555 105
boite=
for _ in $(seq 100); do
    # A box is less than 250 pixels high; the main window is more.
    boite=$(fenetres_titrees '^Zonograf' | awk '$4 < 250 { print; exit }')
    [ -z "$boite" ] || break
    sleep 0.2
done
[ -n "$boite" ] || fail "no box after a failed capture: $(bureau_fenetres | tr '\n' ';')"
[ "$(fenetres_titrees '^Form2' | wc -l)" = 0 ] || fail "a frozen screen without the pictures folder"
attendu="Le portail de KDE n'a pas pu faire la capture de l'écran : il l'enregistre dans votre \
dossier d'images, $images, qui n'existe pas. Créez ce dossier, puis recommencez."
a11y arbre | cut -d'|' -f3 | grep -qxF "$attendu" ||
    fail "the box does not say why:$(printf '\n%s' "$(a11y arbre)")"
bureau_touche Return
mv "$images.cache" "$images"
clic_principal 555 105
attendre_fenetres 2 '^Form2' 20 >/dev/null
bureau_touche Escape
attendre_fenetres 0 '^Form2' >/dev/null
still_running
kill "$APP_PID"
wait_exit 5
