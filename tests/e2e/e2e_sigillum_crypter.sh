#!/usr/bin/env bash
# "Crypter" without a password gives a ciphertext of 64 + 3n characters that
# "Décrypter" turns back into the typed text; a password dialog stays above
# the main window when the main window is clicked, and is in front again after
# a refused password.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

texte="Bonjour le monde, ca chiffre"
sigillum_start
type_text "$MAIN" "$texte"
menu executer c
d=$(wait_new_window '^Demande de mot de passe$')
expect_title "$d" "Demande de mot de passe"
stacked_above "$d" "$MAIN"
# A click on the disabled main window does not bury the dialog.
click_at "$MAIN" 300 200
sleep 0.3
stacked_above "$d" "$MAIN"
keys "$d" Return
close_message '^Sigillum$'
chiffre=$(pane_text $RESULTAT_XY)
[ ${#chiffre} = $((64 + 3 * ${#texte})) ] ||
    fail "ciphertext of ${#chiffre} characters for ${#texte}: '$chiffre'"
case "$chiffre" in \*\**\*\*) ;; *) fail "not a ciphertext: '$chiffre'" ;; esac

# The ciphertext pasted into the input pane and deciphered.
click_at "$MAIN" $SAISIE_XY
keys "$MAIN" ctrl+a ctrl+v
menu executer d
close_message '^Sigillum$'
[ "$(pane_text $RESULTAT_XY)" = "$texte" ] || fail "deciphered text differs"

# With a password: typed twice, then asked by "Décrypter"; a wrong one is
# refused and the password dialog comes back in front.
click_at "$MAIN" $SAISIE_XY
keys "$MAIN" ctrl+a
type_text "$MAIN" "secret"
menu executer c
d=$(wait_new_window '^Demande de mot de passe$')
# The mode chosen with an arrow key puts the focus in the password field.
keys "$d" Tab Tab Tab Down
xdotool type "cle9"
keys "$d" Return
c=$(wait_new_window '^Mot de passe$')
stacked_above "$c" "$MAIN"
xdotool type "cle9"
keys "$c" Return
close_message '^Sigillum$'
chiffre=$(pane_text $RESULTAT_XY)
click_at "$MAIN" $SAISIE_XY
keys "$MAIN" ctrl+a ctrl+v
menu executer d
p=$(wait_new_window '^Mot de passe$')
expect_title "$p" "Mot de passe"
click_at "$MAIN" 300 200
stacked_above "$p" "$MAIN"
activate "$p"
xdotool type "faux"
keys "$p" Return
e=$(wait_new_window '^Erreur$')
stacked_above "$e" "$p"
keys "$e" Return
wait_gone "$e"
active_is "$p"
stacked_above "$p" "$MAIN"
xdotool type "cle9"
keys "$p" Return
close_message '^Sigillum$'
[ "$(pane_text $RESULTAT_XY)" = "secret" ] || fail "deciphered text differs"
no_dialog
menu fichier q
save_prompt_answer alt+n
wait_exit 2
echo PASS
