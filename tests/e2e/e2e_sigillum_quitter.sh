#!/usr/bin/env bash
# Every way out of Sigillum ends the process, once, with status 0; the save
# prompt of the close box keeps the program on "Annuler" and saves on "&Oui".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

# "&Quitter" with empty panes: no question, the end within 2 s.
sigillum_start
menu fichier q
wait_exit 2
[ "$APP_STATUS" = 0 ] || fail "status $APP_STATUS after Quitter"

# Close box with empty panes.
sigillum_start
wmctrl -i -c "$MAIN"
wait_exit 2
[ "$APP_STATUS" = 0 ] || fail "status $APP_STATUS after the close box"

# Text typed, close box, "Annuler": still running with its text; then "&Non".
sigillum_start
type_text "$MAIN" "Bonjour"
wmctrl -i -c "$MAIN"
save_prompt_answer Escape
sleep 0.5
still_running
no_dialog
wmctrl -i -c "$MAIN"
save_prompt_answer alt+n
wait_exit 2
[ "$APP_STATUS" = 0 ] || fail "status $APP_STATUS after Non"

# Text typed, "&Quitter", "&Oui", the input pane saved: the file is there and
# the program has ended.
sigillum_start
type_text "$MAIN" "Texte garde"
menu fichier q
save_prompt_answer alt+o
save_pane 1 "$E2E_TMP/garde.rtf"
wait_exit 3
[ "$APP_STATUS" = 0 ] || fail "status $APP_STATUS after the save"
grep -q 'Texte garde' "$E2E_TMP/garde.rtf" || fail "the saved file lacks the text"

# The close box, "&Oui", the save: the same.
sigillum_start
type_text "$MAIN" "Par la case"
wmctrl -i -c "$MAIN"
save_prompt_answer alt+o
save_pane 1 "$E2E_TMP/case.rtf"
wait_exit 3
grep -q 'Par la case' "$E2E_TMP/case.rtf" || fail "the saved file lacks the text"
echo "PASS"
