#!/usr/bin/env bash
# Zonograf keeps the habits a user brings from other desktop programs, on
# Wayland: a window put away by the desktop (sway's scratchpad: sway does not
# minimise) comes back by the icon, with the keyboard; after a dialog the
# window has the keyboard and Tab moves the focus; a second start hands over
# to the running program (one icon, its window shown) and "zonograf
# --capture" starts a capture there; without a notification area the window
# stays reachable, the icon comes when a notification area does, and the
# window when it goes.
source "$(dirname "$0")/lib.sh"
need_wayland dbus-daemon convert
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

start "$ZONOGRAF"
premier=$APP_PID
item=$(tray_item)

# Put away, the window comes back by the icon.
tray_call "$item" Activate 10 10
wait_window '^Zonograf$' >/dev/null
wait_focused '^Zonograf$' "$premier"
swaymsg -q '[title="^Zonograf$"] move scratchpad'
wait_no_window '^Zonograf$'
tray_call "$item" Activate 10 10
main=$(wait_window '^Zonograf$')
wait_focused '^Zonograf$' "$premier"

# A zone taken; the save dialog cancelled: the window has the keyboard, the
# focus on "Enregistrer"; Tab moves it to "Fermer", which Return presses.
main=$(zonograf_zone "$main" 240 130 300 180 360 220)
wait_focused '^Zonograf$' "$premier"
keys Return
wait_window '^Enregistrer sous' >/dev/null
wait_focused '^Enregistrer sous'
keys Escape
wait_no_window '^Enregistrer sous'
wait_focused '^Zonograf$' "$premier"
keys Tab Return
wait_no_window '^Zonograf$'
still_running

# A second start hands over to the first: it ends with 0, the first shows
# its window, and there is still one icon.
"$ZONOGRAF" || fail "the second start ended with status $?"
main=$(wait_window '^Zonograf$')
wait_focused '^Zonograf$' "$premier"
[ "$(tray_items)" = 1 ] || fail "$(tray_items) items in the tray"

# "zonograf --capture": the frozen screen of the running program.
"$ZONOGRAF" --capture || fail "zonograf --capture ended with status $?"
wait_window '^Form2$' >/dev/null
wait_focused '^Form2$' "$premier"
keys Escape
wait_no_window '^Form2$'
wait_focused '^Zonograf$' "$premier"

# "X" ends it.
zonograf_click "$(wait_window '^Zonograf$')" 595 363
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after X"

# A session bus without a notification area: the window at start; "Fermer"
# leaves it reachable (sway does not minimise: it stays on the screen),
# showing what coming back to it shows (the empty image area in the window's
# colour, as the icon's left click shows it), not the black picture of a
# hidden window.
private_bus
start "$ZONOGRAF"
main=$(wait_window '^Zonograf$')
wait_focused '^Zonograf$' "$APP_PID"
main=$(zonograf_zone "$main" 240 130 300 180 360 220)
zonograf_click "$main" 555 329
sleep 0.5
main=$(wait_window '^Zonograf$')
read -r x y _ <<<"$main"
p=$(zonograf_point 20 20)
couleur=$(grim -g "$((x + ${p% *})),$((y + ${p#* })) 1x1" -t ppm - |
    convert - -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$couleur" = "193,231,255" ] || fail "the image area shows $couleur after Fermer, not the window's colour"
still_running

# A notification area comes: the icon too; "Fermer" then hides the window,
# and the icon brings it back.
(/usr/bin/python3 "$(dirname "$0")/sni_watcher.py" 2>/dev/null &
    echo $! >"$E2E_TMP/watcher.pid")
E2E_PIDS+=("$(cat "$E2E_TMP/watcher.pid")")
item=$(tray_item 10)
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
tray_call "$item" Activate 10 10
wait_window '^Zonograf$' >/dev/null
wait_focused '^Zonograf$' "$APP_PID"

# The notification area goes (its watcher leaves the bus): the hidden window
# comes back.
zonograf_click "$(wait_window '^Zonograf$')" 555 329
wait_no_window '^Zonograf$'
kill "$(cat "$E2E_TMP/watcher.pid")"
wait_window '^Zonograf$' 5 >/dev/null
still_running
