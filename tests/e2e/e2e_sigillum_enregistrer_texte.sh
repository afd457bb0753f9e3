#!/usr/bin/env bash
# A plain-text file named at start, then "E&nregistrer...", "Fenêtre de
# saisie", OK: the save dialog proposes the same name ending in ".rtf", and
# Return writes the pane there as RTF; the text file stays as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

notes=$E2E_TMP/notes.txt
printf 'Mes notes\r\nligne 2\r\n' >"$notes"
cp "$notes" "$E2E_TMP/avant"
start "$SIGILLUM" "$notes"
MAIN=$(wait_window '^Sigillum$' 10)
[ "$(pane_text $SAISIE_XY)" = "$(printf 'Mes notes\nligne 2\n')" ] || fail "notes.txt not read"

# "&Nouveau" and "E&nregistrer..." share their accelerator: chosen by arrows.
menu fichier Down
xdotool key --clearmodifiers Down Down Return
save_pane 1 # "Fenêtre de saisie", the proposed name kept
for _ in $(seq 50); do [ -s "$E2E_TMP/notes.rtf" ] && break; sleep 0.1; done
[ -s "$E2E_TMP/notes.rtf" ] || fail "no notes.rtf beside notes.txt: $(ls "$E2E_TMP")"
cmp -s "$notes" "$E2E_TMP/avant" || fail "notes.txt was changed: $(head -c 40 "$notes")"
[ "$(head -c 5 "$E2E_TMP/notes.rtf")" = '{\rtf' ] || fail "notes.rtf is not RTF"
grep -q 'Mes notes' "$E2E_TMP/notes.rtf" || fail "notes.rtf does not hold the pane"
no_dialog
menu fichier q
save_prompt_answer alt+n
wait_exit 3
[ "$APP_STATUS" = 0 ] || fail "sigillum ended with status $APP_STATUS"
echo PASS
