#!/usr/bin/env bash
# "&Ouvrir" over unsaved text: Esc or the close box of the save prompt keep
# the text and open nothing; "&Non" opens the file; "&Oui" saves first.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

printf 'Contenu du fichier\r\nligne 2' >"$E2E_TMP/lu.txt"
sigillum_start
type_text "$MAIN" "Mon texte"

open_file "$E2E_TMP/lu.txt"
save_prompt_answer Escape
sleep 0.3
no_dialog
[ "$(pane_text $SAISIE_XY)" = "Mon texte" ] || fail "text lost after Esc"

open_file "$E2E_TMP/lu.txt"
q=$(wait_new_window '^Sigillum$')
wmctrl -i -c "$q"
wait_gone "$q"
no_dialog
[ "$(pane_text $SAISIE_XY)" = "Mon texte" ] || fail "text lost after the close box"

# "&Oui": the input pane saved, then the file read.
open_file "$E2E_TMP/lu.txt"
save_prompt_answer alt+o
save_pane 1 "$E2E_TMP/garde.rtf"
sleep 0.5
no_dialog
grep -q 'Mon texte' "$E2E_TMP/garde.rtf" || fail "the input pane was not saved"
[ "$(pane_text $SAISIE_XY)" = "$(printf 'Contenu du fichier\nligne 2')" ] || fail "file not read"

# "&Non": the saved file read back, replacing the pane.
open_file "$E2E_TMP/garde.rtf"
save_prompt_answer alt+n
sleep 0.3
[ "$(pane_text $SAISIE_XY)" = "Mon texte" ] || fail "the saved file does not read back"
menu fichier q
save_prompt_answer alt+n
wait_exit 2
echo PASS
