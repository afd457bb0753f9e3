#!/usr/bin/env bash
# "Décrypter" on a text around a ciphertext leaves the ciphertext alone in the
# input pane, upper-cased; "Édition › Défaire" and Ctrl+Z bring the user's
# text back, after a success and after a cancelled password dialog. A
# damaged ciphertext reads right around the damage and is told after
# "Décryptage terminé".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

sans_ecran() { env -u DISPLAY -u WAYLAND_DISPLAY "$SIGILLUM" "$@"; }
printf 'Rendez-vous à 9 h, près du pont.' >"$E2E_TMP/clair"
sans_ecran --crypter "$E2E_TMP/clair" >"$E2E_TMP/libre" || fail "--crypter ended with $?"
printf 'Clé\n' >"$E2E_TMP/mdp"
sans_ecran --crypter --mot-de-passe-fichier "$E2E_TMP/mdp" "$E2E_TMP/clair" >"$E2E_TMP/protege" ||
    fail "--crypter with a password ended with $?"
chiffre=$(cat "$E2E_TMP/libre")

# The input pane: bold in Markdown, the ciphertext in lower case, a reply.
autour=$(printf '**Urgent** : voici le message\n%s\nMerci !' "$(tr A-F a-f <"$E2E_TMP/libre")")
printf '%s' "$autour" >"$E2E_TMP/message.txt"
start "$SIGILLUM" "$E2E_TMP/message.txt"
MAIN=$(wait_window '^Sigillum$' 10)
[ "$(pane_text $SAISIE_XY)" = "$autour" ] || fail "the file is not in the input pane"

# From the menu: deciphered, the pane holds the ciphertext alone.
menu executer d
close_message '^Sigillum$'
no_dialog
[ "$(pane_text $RESULTAT_XY)" = "Rendez-vous à 9 h, près du pont." ] || fail "deciphered text differs"
[ "$(pane_text $SAISIE_XY)" = "$chiffre" ] || fail "the input pane is not the ciphertext alone"
screenshot dechiffre
# "Édition › Défaire" (its accelerator D) brings the user's text back.
menu edition d
[ "$(pane_text $SAISIE_XY)" = "$autour" ] || fail "Défaire did not bring the text back"

# With a password: the button, the dialog cancelled with Esc, then Ctrl+Z.
autour=$(printf 'Voici :\n%s\nFin' "$(cat "$E2E_TMP/protege")")
click_at "$MAIN" $SAISIE_XY
keys "$MAIN" ctrl+a
printf '%s' "$autour" | timeout 5 xclip -selection clipboard -i
keys "$MAIN" ctrl+v
click_at "$MAIN" 144 52 # the "Décrypter" button
p=$(wait_new_window '^Mot de passe$')
keys "$p" Escape
wait_gone "$p"
no_dialog
[ "$(pane_text $SAISIE_XY)" = "$(cat "$E2E_TMP/protege")" ] ||
    fail "after Annuler the input pane is not the ciphertext alone"
keys "$MAIN" ctrl+z
[ "$(pane_text $SAISIE_XY)" = "$autour" ] || fail "Ctrl+Z did not bring the text back"

# A damaged ciphertext: the middle digit of its last triplet changed.
abime=$(python3 -c "import sys; c=sys.argv[1]; h='0123456789ABCDEF'; i=len(c)-4
print(c[:i] + h[(h.index(c[i]) + 8) % 16] + c[i+1:], end='')" "$chiffre")
click_at "$MAIN" $SAISIE_XY
keys "$MAIN" ctrl+a
printf '%s' "$abime" | timeout 5 xclip -selection clipboard -i
keys "$MAIN" ctrl+v
menu executer d
close_message '^Sigillum$'
m=$(wait_new_window '^Sigillum$')
screenshot endommage
keys "$m" Return
wait_gone "$m"
[ "$(pane_text $RESULTAT_XY)" = "Rendez-vous à 9 h, près du pont�" ] ||
    fail "damaged text reads '$(pane_text $RESULTAT_XY)'"
no_dialog
menu fichier q
save_prompt_answer alt+n
wait_exit 2
echo PASS
