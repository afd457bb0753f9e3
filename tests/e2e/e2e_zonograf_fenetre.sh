#!/usr/bin/env bash
# Zonograf's main window: "Fermer" hides it and the program stays in the
# notification area; "X" and the close box end the program, icon removed.
source "$(dirname "$0")/lib.sh"
need_desktop
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

# No window at start: only the icon, whose tip is the program's name.
start "$ZONOGRAF"
icon=$(tray_icon zonograf)
sleep 0.3
xdotool search --onlyvisible --name '^Zonograf$' >/dev/null 2>&1 && fail "a window at start"

# "Fermer", then the window again.
click_centre "$icon" 1
main=$(wait_window '^Zonograf$')
expect_title "$main" Zonograf
skips_taskbar "$main"
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
still_running
tray_icon zonograf >/dev/null

# "X" ends the program.
click_centre "$(tray_icon zonograf)" 1
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 595 363
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after X"
no_tray_icon zonograf

# So does the close box.
start "$ZONOGRAF"
click_centre "$(tray_icon zonograf)" 1
wait_window '^Zonograf$' >/dev/null
wmctrl -c Zonograf
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the close box"
no_tray_icon zonograf
