#!/usr/bin/env bash
# "&Ouvrir" of what is not a regular file (a named pipe without a writer, the
# endless /dev/zero) shows "Impossible d'ouvrir le fichier" at once, and the
# panes keep their text; under a limit of address space, a sparse file larger
# than the read bound is refused, and one below it that does not fit in
# memory gives "Erreur au chargement du flux", the program still running.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

# error_box : the program's error box, shown within 2 s, closed with Return.
error_box() {
    local m
    m=$(wait_new_window '^Sigillum$' 2)
    screenshot "erreur-$1"
    keys "$m" Return
    wait_gone "$m"
}

# keeps_text : both panes still hold what they held.
keeps_text() {
    [ "$(pane_text $SAISIE_XY)" = "secret" ] || fail "the input pane lost its text after $1"
    case "$(pane_text $RESULTAT_XY)" in \*\**\*\*) ;; *) fail "the result pane lost its text after $1" ;; esac
}

mkfifo "$E2E_TMP/tube"
sigillum_start
type_text "$MAIN" "secret"
menu executer c
keys "$(wait_new_window '^Demande de mot de passe$')" Return
close_message '^Sigillum$'

for f in "$E2E_TMP/tube" /dev/zero; do
    open_file "$f"
    save_prompt_answer alt+n
    error_box "$(basename "$f")"
    still_running
    no_dialog
    keeps_text "$f"
done
menu fichier q
save_prompt_answer alt+n
wait_exit 5

# A sanitizer's build reserves terabytes of address space for its shadow
# memory and cannot start under such a limit.
if ldd "$SIGILLUM" 2>/dev/null | grep -q libasan; then
    echo "address-space limit left out: sanitizer build"
else
    # Under a limit of 1 GB of address space (the editor starts in about 400 MB):
    # past the bound of 1 GB, refused by its size; below it, its bytes find no
    # room.
    truncate -s 1100M "$E2E_TMP/creux-grand"
    truncate -s 900M "$E2E_TMP/creux"
    start /bin/bash -c 'ulimit -v 1000000 && exec "$0"' "$SIGILLUM"
    MAIN=$(wait_window '^Sigillum$' 10)
    for f in "$E2E_TMP/creux-grand" "$E2E_TMP/creux"; do
        open_file "$f"
        m=$(wait_new_window '^Sigillum$' 5)
        screenshot "erreur-$(basename "$f")"
        keys "$m" Return
        wait_gone "$m"
        still_running
    done
    type_text "$MAIN" "encore ici"
    [ "$(pane_text $SAISIE_XY)" = "encore ici" ] || fail "the input pane does not take text"
    menu fichier q
    save_prompt_answer alt+n
    wait_exit 5
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
fi
echo PASS
