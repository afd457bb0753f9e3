#!/usr/bin/env bash
# The command line of the built editor: help, version and errors without a
# display; a file named at start opened in the input pane; --crypter giving
# byte for byte the ciphertext of the window's "Crypter" on the same file, and
# --decrypter giving the text back, through files and through pipes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

# No display is needed for what needs no window.
sans_ecran() { env -u DISPLAY -u WAYLAND_DISPLAY "$SIGILLUM" "$@"; }
out=$(sans_ecran --version) || fail "--version ended with $?"
[ "$out" = "sigillum 1.0" ] || fail "--version printed '$out'"
sans_ecran --help >"$E2E_TMP/aide" || fail "--help ended with $?"
# The program named as it was called, as Unix commands do.
head -n 1 "$E2E_TMP/aide" | grep -qxF "Utilisation : $SIGILLUM [options] [fichier]" ||
    fail "help begins with '$(head -n 1 "$E2E_TMP/aide")'"
grep -q -- '--mot-de-passe-fichier' "$E2E_TMP/aide" || fail "help without the password option"
status=0
sans_ecran --inconnue 2>"$E2E_TMP/err" >/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with $status"
grep -q '^sigillum : Option inconnue « --inconnue »\.$' "$E2E_TMP/err" ||
    fail "unknown option told as '$(cat "$E2E_TMP/err")'"

# An RTF file of two paragraphs with accents and a symbol outside Windows-1252.
fichier=$E2E_TMP/lettre.rtf
printf '%s' '{\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}}\f0\fs20 Ch\'"'"'e8re amie,\par {\b \u9731?} \'"'"'e0 bient\'"'"'f4t}' >"$fichier"
attendu=$(printf 'Chère amie,\n☃ à bientôt')
sans_ecran --crypter "$fichier" >"$E2E_TMP/chiffre" || fail "--crypter ended with $?"

# The window, started with the file, shows it and enciphers it alike.
start "$SIGILLUM" "$fichier"
MAIN=$(wait_window '^Sigillum$' 10)
no_dialog
[ "$(pane_text $SAISIE_XY)" = "$attendu" ] || fail "the file named at start is not in the input pane"
menu executer c
d=$(wait_new_window '^Demande de mot de passe$')
keys "$d" Return
close_message '^Sigillum$'
[ "$(pane_text $RESULTAT_XY)" = "$(cat "$E2E_TMP/chiffre")" ] ||
    fail "--crypter differs from the window's ciphertext"
menu fichier q
save_prompt_answer alt+n
wait_exit 3

# Back again, from a file and through pipes.
[ "$(sans_ecran --decrypter "$E2E_TMP/chiffre")" = "$attendu" ] || fail "--decrypter differs"
texte=$'Première ligne\nSeconde ligne\n'
rond=$(printf '%s' "$texte" | sans_ecran --crypter | sans_ecran --decrypter; echo x)
[ "${rond%x}" = "$texte" ] || fail "the pipe round trip gives '${rond%x}'"

# A file that cannot be read: the window tells it and goes on.
# The error box has the main window's title: it is the one kept above another.
start "$SIGILLUM" "$E2E_TMP/absent.rtf"
end=$((SECONDS + 10)) e="" MAIN=""
while [ -z "$e" ] && ((SECONDS <= end)); do
    for w in $(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Sigillum$' 2>/dev/null); do
        if xprop -id "$w" WM_TRANSIENT_FOR | grep -q 'window id'; then e=$w; else MAIN=$w; fi
    done
    sleep 0.1
done
[ -n "$e" ] && [ -n "$MAIN" ] || fail "no error box over the main window"
expect_title "$e" "Sigillum"
keys "$e" Return
wait_gone "$e"
still_running
menu fichier q
wait_exit 3
[ "$APP_STATUS" = 0 ] || fail "sigillum ended with status $APP_STATUS"
echo PASS
