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
zonograf_quit_panel
