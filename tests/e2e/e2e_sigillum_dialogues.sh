#!/usr/bin/env bash
# The program's dialogs read their exact titles and stay above the main
# window when it is clicked; the find dialog too, and it keeps working while
# another dialog has disabled the main window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

sigillum_start
type_text "$MAIN" "un mot, un autre mot"

# "A propos de ...", the only item of the "?" menu.
menu aide Down
xdotool key --clearmodifiers Return
a=$(wait_new_window '^A propos de Sigillum$')
expect_title "$a" "A propos de Sigillum"
click_at "$MAIN" 300 200
stacked_above "$a" "$MAIN"
# A click on the main window's title bar, which the window manager answers by
# activating it, gives the keyboard back to the dialog: Enter reaches it.
click_title_bar "$MAIN"
active_is "$a"
xdotool key --clearmodifiers Return
wait_gone "$a"

menu fichier i
d=$(wait_new_window '^Sigillum$')
expect_title "$d" "Sigillum"
click_at "$MAIN" 300 200
stacked_above "$d" "$MAIN"

# The find dialog, opened while the print choice has disabled the main
# window, stays above it and still searches.
r=""
activate "$d"
keys "$d" Escape
wait_gone "$d"
menu chercher c
r=$(wait_new_window '^Rechercher$')
expect_title "$r" "Rechercher"
click_at "$MAIN" 300 200
stacked_above "$r" "$MAIN"
# "&Nouveau" and "E&nregistrer..." share their accelerator: chosen by arrows.
menu fichier Down
xdotool key --clearmodifiers Return
save_prompt_answer Escape
menu fichier Down
xdotool key --clearmodifiers Down Down Return
s=$(wait_new_window '^Sigillum - Enregistrer$')
stacked_above "$s" "$MAIN"
activate "$r"
xdotool type "mot"
keys "$r" Return
e=$(wait_new_window '^Sigillum$')
stacked_above "$e" "$r"
keys "$e" Return
wait_gone "$e"
keys "$s" Escape
wait_gone "$s"
wmctrl -i -c "$r"
wait_gone "$r"
no_dialog
menu fichier q
save_prompt_answer alt+n
wait_exit 2
echo PASS
