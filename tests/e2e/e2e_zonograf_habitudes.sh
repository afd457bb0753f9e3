#!/usr/bin/env bash
# Zonograf keeps the habits a user brings from other desktop programs: a
# minimised window comes back by the icon, restored and active; after every
# dialog the window has the keyboard (Tab and Return work, the designed focus
# moves are seen); a second start hands over to the running program (one
# icon, the window shown) and "zonograf --capture" starts a capture there;
# without a notification area the program stays reachable through the
# taskbar, its icon comes when a notification area does, and its window when
# the area goes.
# Keys go to the window the window manager gives the keyboard to: nothing
# here activates a window of the program by itself.
source "$(dirname "$0")/lib.sh"
need_desktop lpstat
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
lpstat -d 2>/dev/null | grep -q 'PDF' || skip "no PDF queue as default printer"
private_bus
sortie=$HOME/PDF
mkdir -p "$sortie"

start "$ZONOGRAF"
premier=$APP_PID
icon=$(tray_icon zonograf)

# Minimised by the window manager, the window comes back by the icon.
click_centre "$icon" 1
main=$(wait_window '^Zonograf$')
wait_active "$main"
xdotool windowminimize --sync "$main"
wait_wm_state "$main" Iconic
click_centre "$icon" 1
wait_wm_state "$main" Normal
wait_active "$main"
skips_taskbar "$main"

# A zone taken: the focus on "Enregistrer". The save dialog cancelled, then
# Return opens it again.
zonograf_take_zone 100 100 150 150 300 200
main=$MAIN
wait_active "$main"
xdotool key Return
dialogue=$(wait_window '^Enregistrer sous')
wait_active "$dialogue"
xdotool key Escape
wait_no_window '^Enregistrer sous'
wait_active "$main"
xdotool key Return
dialogue=$(wait_window '^Enregistrer sous')

# Saved: the focus on "Fermer"; Shift+Tab goes back to "Enregistrer".
wait_active "$dialogue"
xdotool type --delay 20 "$E2E_TMP/zone"
xdotool key Return
wait_no_window '^Enregistrer sous'
wait_active "$main"
for _ in $(seq 20); do [ -s "$E2E_TMP/zone.jpg" ] && break; sleep 0.1; done
[ -s "$E2E_TMP/zone.jpg" ] || fail "zone.jpg not written"
xdotool key shift+Tab Return

# The replace question answered "Non" from the keyboard.
dialogue=$(wait_window '^Enregistrer sous')
wait_active "$dialogue"
xdotool key Return
question=$(wait_window '^Confirmation$')
wait_active "$question"
xdotool key n
wait_no_window '^Confirmation$'
wait_active "$main"

# An error box: a file that cannot be created.
xdotool key Return
dialogue=$(wait_window '^Enregistrer sous')
wait_active "$dialogue"
xdotool key ctrl+a
xdotool type --delay 20 "$E2E_TMP/absent/zone.bmp"
xdotool key Return
# The error box, titled as the main window: the window of that title that is
# not the main one, once it shows.
erreur=
for _ in $(seq 50); do
    erreur=$( (xdotool search --onlyvisible --name '^Zonograf$' 2>/dev/null || true) |
        grep -vx "$main" | tail -n 1) || true
    [ -n "$erreur" ] && break
    sleep 0.1
done
[ -n "$erreur" ] || fail "no error box"
wait_active "$erreur"
xdotool key Return
wait_active "$main"

# The printer's set-up dialog ("Configurer", then "Imprimante"): cancelled,
# the focus goes to "OK"; Return closes the panel with the focus on
# "Imprimer", whose Return prints; the focus then on "Fermer".
zonograf_click "$main" 554 207
zonograf_click "$main" 162 118
reglage=$(wait_window "^Configuration de l'impression")
wait_active "$reglage"
xdotool key Escape
wait_no_window "^Configuration de l'impression"
wait_active "$main"
touch "$E2E_TMP/repere"
xdotool key Return
sleep 0.3
xdotool key Return
pdf=$(wait_pdf "$sortie" "$E2E_TMP/repere")
[ -n "$pdf" ] || fail "no page printed by Return on \"Imprimer\""
rm -f "$pdf"
xdotool key Return
wait_no_window '^Zonograf$'

# A second start hands over to the first: it ends with 0, the first shows
# its window, and there is still one icon.
"$ZONOGRAF" || fail "the second start ended with status $?"
main=$(wait_window '^Zonograf$')
wait_active "$main"
[ "$(xprop -id "$main" _NET_WM_PID | sed 's/.* = //')" = "$premier" ] ||
    fail "the window shown is not the first program's"
[ "$(xdotool search --onlyvisible --class '^zonograf$' | wc -l)" = 2 ] ||
    fail "more windows than the icon and the main window"

# "zonograf --capture": the frozen screen of the running program.
"$ZONOGRAF" --capture || fail "zonograf --capture ended with status $?"
overlay=$(wait_window '^Form2$')
[ "$(xprop -id "$overlay" _NET_WM_PID | sed 's/.* = //')" = "$premier" ] ||
    fail "the frozen screen is not the first program's"
wait_active "$overlay"
xdotool key Escape
wait_no_window '^Form2$'
wait_active "$(wait_window '^Zonograf$')"
APP_PID=$premier
still_running

# The quit panel at a notification area at the top of the screen: on the
# screen whole, its corner at the pointer as near as it fits (a click on its
# lower half, below the icon, ends the program).
icon=$(tray_icon zonograf)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
wait_window '^Form2$' >/dev/null
sleep 0.3
xdotool mousemove $((X + WIDTH / 2 - 60)) 22 click 1
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the quit panel"

# A desktop without a notification area, where "zonograf --capture" starts
# the program: the frozen screen first; the window, once the selection is
# left, is in the taskbar; "Fermer" minimises it there, and the taskbar
# brings it back.
private_desktop
start "$ZONOGRAF" --capture
wait_window '^Form2$' >/dev/null
xdotool key Escape
main=$(wait_window '^Zonograf$')
wait_active "$main"
xprop -id "$main" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "no taskbar entry without an icon"
place=$(xdotool getwindowgeometry "$main" | grep Position)
zonograf_click "$main" 555 329
wait_wm_state "$main" Iconic
xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$main")" || fail "the window left the client list"
wmctrl -i -a "$(printf '0x%x' "$main")"
wait_wm_state "$main" Normal
wait_active "$main"
# The window manager shows the window coming back from the taskbar: it is
# clicked once it is at its place again.
for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$main" | grep Position)" = "$place" ] && break
    sleep 0.1
done
still_running

# A notification area comes: the icon too; "Fermer" then hides the window.
start_tray
tray_icon zonograf 10 >/dev/null
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
click_centre "$(tray_icon zonograf)" 1
main=$(wait_window '^Zonograf$')
wait_active "$main"
skips_taskbar "$main"

# The notification area goes (the program hears it from the X server, with
# nothing asked meanwhile): the hidden window comes back, in the taskbar.
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
kill "${E2E_SERVERS[0]}"
main=$(wait_window '^Zonograf$' 5)
if xprop -id "$main" _NET_WM_STATE | grep -q SKIP_TASKBAR; then
    fail "no taskbar entry once the area went"
fi
still_running
