#!/usr/bin/env bash
# After each of Zonograf's boxes and dialogs, with another program's window
# open beside it, the keyboard and the top of the stack go back to
# Zonograf's window (the window manager would give them to the other
# program's: Zonograf's windows stay out of the taskbar): the box closed with
# the keyboard, the key that opened it opens it again.
# bureaux: xfce
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
for t in xdotool xprop display convert; do
    command -v "$t" >/dev/null || skip "$t missing"
done

# A window that is a dock (the panel) is above the others by its nature.
est_dock() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK; }

# top_window : the topmost window the window manager stacks, docks aside.
top_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tac); do
        est_dock "$id" || { printf '%d\n' "$id"; return; }
    done
}

# expect_back NAME : the keyboard and the top of the stack are the main
# window's again.
expect_back() {
    wait_active "$main"
    [ "$(top_window)" = "$main" ] || fail "$1: the top of the stack is $(top_window), not $main"
}

# Another program's window, active.
convert -size 500x300 xc:'#3060c0' "$E2E_TMP/autre.png"
montrer_motif "$E2E_TMP/autre.png" 150 150
autre=$(wait_window '^ImageMagick: ')
wait_active "$autre"

# No printer: the print commands say so in the error box.
export CUPS_SERVER=$E2E_TMP/pas-de-cups
bureau_lancer xcb "$ZONOGRAF"
bureau_icone clic
main=$(wait_window '^Zonograf$')
wait_active "$main"

# button X Y|title of its box: boxes closed with Return.
BOITES=(
    "555 145|Avertissement"
    "555 289|Avertissement"
    "554 238|Zonograf"
)
for ligne in "${BOITES[@]}"; do
    IFS='|' read -r bouton titre <<<"$ligne"
    for fois in souris clavier; do
        if [ $fois = souris ]; then
            # shellcheck disable=SC2086
            zonograf_click "$main" $bouton
        else
            bureau_touche Return
        fi
        boite=
        for _ in $(seq 50); do
            boite=$( (xdotool search --onlyvisible --name "^$titre\$" 2>/dev/null || true) |
                grep -vx "$main" | tail -n 1) || true
            [ -n "$boite" ] && break
            sleep 0.1
        done
        [ -n "$boite" ] || fail "button at $bouton ($fois): no box \"$titre\""
        wait_active "$boite"
        bureau_touche Return
        expect_back "box \"$titre\" ($fois)"
    done
done

# The save dialog, cancelled, over a zone taken.
"$ZONOGRAF" --capture
wait_window '^Form2$' >/dev/null
sleep 0.5
bureau_pointer 700 500
bureau_bouton down
bureau_pointer 800 560
bureau_pointer 900 600
bureau_bouton up
main=$(wait_window '^Zonograf$')
expect_back "the zone taken"
bureau_touche Return
dialogue=$(wait_window '^Enregistrer sous')
wait_active "$dialogue"
bureau_touche Escape
wait_no_window '^Enregistrer sous'
expect_back "the save dialog"
bureau_touche Return
wait_window '^Enregistrer sous' >/dev/null
bureau_touche Escape
expect_back "the save dialog again"
still_running
echo "the keyboard came back after every box"
