#!/usr/bin/env bash
# Zonograf's main window on Wayland: no window at start, only the icon; the
# icon's middle click does nothing; "Fermer" hides the window and the program
# stays in the tray; "X" and the close box end the program, icon removed.
source "$(dirname "$0")/lib.sh"
need_wayland
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

start "$ZONOGRAF"
item=$(tray_item)
busctl --user get-property "$item" /StatusNotifierItem org.kde.StatusNotifierItem ToolTip |
    grep -q '"Zonograf"' || fail "the icon's tip is not the program's name"
sleep 0.3
windows | grep -q ' Zonograf$' && fail "a window at start"
tray_call "$item" SecondaryActivate 10 10
sleep 0.5
[ -z "$(windows)" ] || fail "a window after a middle click: $(windows)"

# "Fermer", then the window again.
tray_call "$item" Activate 10 10
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
still_running
tray_item >/dev/null

# "X" ends the program.
tray_call "$item" Activate 10 10
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 595 363
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after X"
no_tray_item

# So does the close box (the compositor's request to close the window).
start "$ZONOGRAF"
tray_call "$(tray_item)" Activate 10 10
wait_window '^Zonograf$' >/dev/null
swaymsg -q '[title="^Zonograf$"] kill'
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the close box"
no_tray_item
