#!/usr/bin/env bash
# Both programs as a screen reader and the keyboard reach them, through the
# accessibility bus (AT-SPI): every control shown has a name and its role,
# windows read as windows; Sigillum's password mode chosen with the keyboard
# takes the password typed next; Zonograf's Tab order follows the screen,
# "Configurer" leads to the first margin, and the quit panel is a push button
# that the accessibility interface presses.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop
[ -n "${SIGILLUM:-}" ] && [ -n "${ZONOGRAF:-}" ] || skip "SIGILLUM or ZONOGRAF not set"
accessibility_bus

# --- Sigillum ---------------------------------------------------------------
sigillum_start
expect_a11y frame Sigillum
expect_a11y text "Fenêtre de saisie"
expect_a11y text "Fenêtre de résultat"
expect_a11y image "Logo de Sigillum"
expect_a11y "push button" Crypter
expect_a11y_well_formed
expect_focus text "Fenêtre de saisie"
type_text "$MAIN" "Texte lu à voix haute"

# "Crypter" from the menu, all by the keyboard: the mode with a password
# chosen with an arrow key, the password typed, Enter, the same again.
keys "$MAIN" alt+x c
d=$(wait_new_window '^Demande de mot de passe$')
expect_a11y dialog "Demande de mot de passe"
expect_a11y "password text" "Avec un mot de passe de votre choix"
expect_a11y_well_formed
expect_focus "radio button" "Sans mot de passe"
xdotool key --clearmodifiers Down
expect_focus "password text" "Avec un mot de passe de votre choix"
xdotool type --delay 20 "clef"
xdotool key --clearmodifiers Return
wait_gone "$d"
d=$(wait_new_window '^Mot de passe$')
expect_a11y dialog "Mot de passe"
expect_focus "password text" "Veuillez confirmer ce mot de passe"
xdotool type --delay 20 "clef"
xdotool key --clearmodifiers Return
close_message '^Sigillum$'
case "$(pane_text $RESULTAT_XY)" in
\*\**\*\*) ;;
*) fail "no ciphertext in the result pane" ;;
esac

# The About box and the print choice: bevels are no windows, pictures named.
menu aide Down
xdotool key --clearmodifiers Return
d=$(wait_new_window '^A propos de Sigillum$')
expect_a11y dialog "A propos de Sigillum"
expect_a11y image "Icône de Sigillum"
expect_a11y_well_formed
keys "$d" Return
wait_gone "$d"
menu fichier i
d=$(wait_new_window '^Sigillum$')
expect_a11y "check box" "Fenêtre de saisie"
expect_a11y_well_formed
keys "$d" Escape
wait_gone "$d"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# --- Zonograf ---------------------------------------------------------------
start "$ZONOGRAF"
click_centre "$(tray_icon zonograf)" 1
MAIN=$(wait_window '^Zonograf$')
activate "$MAIN"
expect_a11y frame Zonograf
expect_a11y "push button" Quitter
expect_a11y "push button" "À propos"
expect_a11y image "Zone capturée"
expect_a11y_well_formed
a11y arbre | cut -d'|' -f3 | grep -qx 'X' && fail '"X" is read as its sign'

# Tab follows the column, then "©" and "X", and comes back to "Capture".
expect_focus "push button" Capture
for b in Inverser Configurer Imprimer Enregistrer Fermer "À propos" Quitter Capture; do
    xdotool key --clearmodifiers Tab
    expect_focus "push button" "$b"
done

# "Configurer" with the space bar: the focus in the first margin, whose text
# is typed over; Tab goes through the panel; its OK leads to "Imprimer".
xdotool key --clearmodifiers Tab Tab
expect_focus "push button" Configurer
xdotool key --clearmodifiers space
expect_focus text "marge gauche (mm)"
expect_a11y text "marge haute (mm)"
expect_a11y text "agrandissement (%)"
expect_a11y_well_formed
xdotool type --delay 20 "25"
for champ in "marge haute (mm)" "agrandissement (%)"; do
    xdotool key --clearmodifiers Tab
    expect_focus text "$champ"
done
xdotool key --clearmodifiers Tab
expect_focus "push button" Imprimante
xdotool key --clearmodifiers Tab
expect_focus "push button" OK
xdotool key --clearmodifiers space
expect_focus "push button" Imprimer
xdotool key --clearmodifiers shift+Tab space
expect_focus text "marge gauche (mm)"
xdotool key --clearmodifiers ctrl+c
[ "$(clipboard)" = 25 ] || fail "the first margin holds '$(clipboard)', expected 25"
xdotool key --clearmodifiers Tab Tab Tab Tab space
expect_focus "push button" Imprimer

# The quit overlay: a window named for what it is (its title stays "Form2"),
# whose panel a screen reader presses.
icon=$(tray_icon zonograf)
click_centre "$icon" 3
overlay=$(wait_window '^Form2$')
expect_title "$overlay" Form2
expect_a11y frame "Écran figé de Zonograf"
expect_a11y "push button" "Quitter Zonograf"
a11y arbre | grep -qF '|push button|Quitter Zonograf|Press' || fail "the quit panel has no press action"
a11y arbre | cut -d'|' -f3 | grep -qx Form2 && fail 'the overlay is read as "Form2"'
expect_a11y_well_formed
a11y presser "push button" "Quitter Zonograf"
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the quit panel was pressed"
no_tray_icon zonograf
