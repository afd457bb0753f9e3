#!/usr/bin/env bash
# A day of captures costs nothing, on Wayland: ten captures the way a user
# takes them (the icon's left click, "Capture", a drag, the zone shown,
# "Fermer"). With the overlay hidden and the main window hidden by "Fermer",
# the resident memory after the tenth is within 5 MB of what it was after the
# first and, on a screen of at most 1920 × 1080, within 10 MB plus the zone
# itself of what it was at start: the design's goals (the program keeps far
# less here). No time is checked.
source "$(dirname "$0")/lib.sh"
need_wayland
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
# shellcheck source=../e2e/journee.sh
source "$(dirname "$0")/../e2e/journee.sh"
plain_allocator "$ZONOGRAF"

read -r W H <<<"$(screen_size)"
start "$ZONOGRAF"
item=$(tray_item)
sleep 2
depart=$(resident)
for i in $(seq 10); do
    tray_call "$item" Activate 1 1
    main=$(wait_window '^Zonograf$')
    main=$(zonograf_zone "$main" 100 100 300 300 $((W / 2)) $((H / 2)))
    zonograf_click "$main" 555 330
    wait_no_window '^Zonograf$'
    if [ "$i" = 1 ]; then
        sleep 1
        premiere=$(resident)
    fi
done
sleep 1
memoire_tenue "$depart" "$premiere" "$(resident)" "$W" "$H" $(((W / 2 - 100) * (H / 2 - 100) * 4))
still_running
