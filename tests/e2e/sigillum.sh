# Shared by the Sigillum scenarios (sourced after lib.sh): starting the editor,
# finding its dialogs, and the roads through its menus.

# sigillum_start : starts the editor; sets MAIN to its main window's id.
sigillum_start() {
    start "$SIGILLUM"
    MAIN=$(wait_window '^Sigillum$' 10)
    expect_title "$MAIN" "Sigillum"
}

# wait_new_window TITLE_REGEX [SECONDS] : prints the id of a visible window of
# the program whose title matches and which is not the main window.
wait_new_window() {
    local re=$1 secs=${2:-5} id end=$((SECONDS + ${2:-5}))
    while ((SECONDS <= end)); do
        for id in $(xdotool search --all --onlyvisible --pid "$APP_PID" --name "$re" 2>/dev/null); do
            if [ "$id" != "$MAIN" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no dialog titled /$re/ within ${secs}s"
}

# no_dialog : fails when a window of the program other than MAIN is shown.
no_dialog() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$APP_PID" --name '.' 2>/dev/null); do
        [ "$id" = "$MAIN" ] || fail "a window is still shown: '$(title "$id")'"
    done
}

# menu KEY... : a menu command through its accelerators, e.g. menu alt+f q.
menu() { keys "$MAIN" "$@"; }

# save_prompt_answer KEY : waits for the save prompt and answers it with KEY
# (alt+o: "&Oui", alt+n: "&Non", Escape: "Annuler" or none).
save_prompt_answer() {
    local q
    q=$(wait_new_window '^Sigillum$')
    xprop -id "$q" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$MAIN")" ||
        fail "the save prompt is not kept above the main window"
    keys "$q" "$1"
}

# save_pane N FILE : in the save-choice dialog, chooses pane N (1: input,
# 2: result), presses OK and names FILE in the save dialog.
save_pane() {
    local d f
    d=$(wait_new_window '^Sigillum - Enregistrer$')
    expect_title "$d" "Sigillum - Enregistrer"
    click_at "$d" 100 $((64 + 12 + (${1} - 1) * 24))
    keys "$d" Return
    f=$(wait_new_window '^Enregistrer')
    activate "$f"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key --clearmodifiers Return
    sleep 0.3
}
