#!/usr/bin/env bash
# Zonograf's quit overlay: a right click on the icon shows the frozen screen
# with the quit panel at the pointer; a press beside it closes the overlay and
# the program goes on, also after a capture; a click on the panel ends the
# program, icon removed.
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

# After a capture too, as every pop-up: a press beside the panel closes the
# overlay; the window keeps its zone and the keyboard (Return: "Enregistrer").
zonograf_take_zone 300 300 400 350 500 400
main=$MAIN
click_centre "$(tray_icon zonograf)" 3
wait_window '^Form2$' >/dev/null
xdotool mousemove 700 700 click 1
wait_no_window '^Form2$'
still_running
wait_active "$main"
xdotool key Return
wait_window '^Enregistrer sous' >/dev/null
xdotool key Escape
wait_no_window '^Enregistrer sous'

# The panel's bottom-right corner is at the pointer: a click just above and
# to the left of where the icon was clicked lands on it.
zonograf_quit_panel
