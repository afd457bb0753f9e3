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

# menu MENU KEY : a menu opened by a click on its title in the menu bar
# ("&Fichier" and "A&ffichage" share their accelerator), then the item's
# accelerator key, e.g. menu fichier q.
menu() {
    local x
    case "$1" in
        fichier) x=26 ;; edition) x=74 ;; chercher) x=128 ;; executer) x=187 ;;
        affichage) x=246 ;; aide) x=287 ;; *) fail "no menu $1" ;;
    esac
    activate "$MAIN"
    click_at "$MAIN" "$x" 10
    xdotool key --clearmodifiers "$2"
    sleep 0.2
}

# save_prompt_answer KEY : waits for the save prompt and answers it with KEY
# (alt+o: "&Oui", alt+n: "&Non", Escape: "Annuler" or none).
save_prompt_answer() {
    local q
    q=$(wait_new_window '^Sigillum$')
    xprop -id "$q" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$MAIN")" ||
        fail "the save prompt is not kept above the main window"
    keys "$q" "$1"
}

# save_pane N [FILE] : in the save-choice dialog, chooses pane N (1: input,
# 2: result), presses OK and names FILE in the save dialog; without FILE, keeps
# the name the dialog proposes (screenshot "dialogue") and waits for it to close.
save_pane() {
    local d f
    d=$(wait_new_window '^Sigillum - Enregistrer$')
    expect_title "$d" "Sigillum - Enregistrer"
    click_at "$d" 100 $((64 + 12 + (${1} - 1) * 24))
    keys "$d" Return
    f=$(wait_new_window '^Enregistrer')
    if [ -z "${2:-}" ]; then
        screenshot dialogue
        keys "$f" Return
        wait_gone "$f"
        return
    fi
    activate "$f"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key --clearmodifiers Return
    sleep 0.3
}

# stacked_above A B : fails unless window A is above window B in the window
# manager's stacking order, and A is declared transient for B.
stacked_above() {
    local list ia=-1 ib=-1 i=0 w
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    for w in $list; do
        [ $((w)) = $(($1)) ] && ia=$i
        [ $((w)) = $(($2)) ] && ib=$i
        i=$((i + 1))
    done
    ((ia >= 0 && ib >= 0)) || fail "windows $1/$2 not in the stacking list"
    ((ia > ib)) || fail "'$(title "$1")' is below '$(title "$2")'"
    xprop -id "$1" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$2")" ||
        fail "'$(title "$1")' is not transient for '$(title "$2")'"
}

# click_title_bar ID : a click on the window's title bar, 100 pixels from its
# left end (the window manager's, above the client area).
click_title_bar() {
    local WIDTH HEIGHT X Y WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + 100)) $((Y - 8)) click 1
    sleep 0.3
}

# active_is ID : fails unless ID is the active window.
active_is() {
    local a end=$((SECONDS + 3))
    while ((SECONDS <= end)); do
        a=$(xdotool getactivewindow 2>/dev/null) || true
        [ "$a" = "$1" ] && return 0
        sleep 0.1
    done
    fail "active window is '$(title "$a")', expected '$(title "$1")'"
}

# Pane positions inside the main window (below its menu bar).
SAISIE_XY="120 140"
RESULTAT_XY="120 330"

# pane_text X Y : the text of the pane at X Y, copied through the clipboard.
pane_text() {
    click_at "$MAIN" $1 $2
    keys "$MAIN" ctrl+a ctrl+c
    sleep 0.3
    clipboard
}

# close_message TITLE_REGEX [SECONDS] : waits for a message box of the
# program titled TITLE_REGEX and closes it with Return.
close_message() {
    local m
    m=$(wait_new_window "$1" "${2:-5}")
    keys "$m" Return
    wait_gone "$m"
}

# wait_gone ID : waits until window ID is no longer shown.
wait_gone() {
    local end=$((SECONDS + 5))
    while xdotool search --all --onlyvisible --pid "$APP_PID" --name '.' 2>/dev/null | grep -qx "$1"; do
        ((SECONDS <= end)) || fail "window '$(title "$1")' still shown"
        sleep 0.1
    done
}

# open_file FILE : "&Ouvrir", FILE named in the open dialog.
open_file() {
    local f
    menu fichier o
    f=$(wait_new_window '^Ouvrir')
    activate "$f"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key --clearmodifiers Return
    wait_gone "$f"
}
