#!/usr/bin/env bash
# Zonograf's quit overlay: a right click on the icon shows the frozen screen
# with the quit panel at the pointer; a press beside it closes the overlay and
# the program goes on; a click on the panel ends the program, icon removed.
source "$(dirname "$0")/lib.sh"
need_desktop
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

start "$ZONOGRAF"
icon=$(tray_icon zonograf)

# A press beside the panel dismisses the overlay; the program stays.
click_centre "$icon" 3
overlay=$(wait_window '^Form2$')
skips_taskbar "$overlay"
xdotool mousemove 300 600 click 1
wait_no_window '^Form2$'
still_running
xdotool search --onlyvisible --name '^Zonograf$' >/dev/null 2>&1 && fail "the main window opened"

# The panel's bottom-right corner is at the pointer: a click just above and
# to the left of where the icon was clicked lands on it.
icon=$(tray_icon zonograf)
eval "$(xdotool getwindowgeometry --shell "$icon")"
px=$((X + WIDTH / 2)) py=$((Y + HEIGHT / 2))
xdotool mousemove $px $py click 3
wait_window '^Form2$' >/dev/null
sleep 0.3
screenshot panneau
xdotool mousemove $((px - 5)) $((py - 3)) click 1
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
no_tray_icon zonograf
