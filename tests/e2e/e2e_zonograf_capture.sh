#!/usr/bin/env bash
# Zonograf's capture road: left click on the icon, "Capture", a drag over a
# known screen, the zone on the clipboard (read by another process) and in the
# main window.
source "$(dirname "$0")/lib.sh"
need_desktop convert compare display import
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

# A known screen content: a window showing a pattern of noise.
convert -seed 7 -size 600x500 xc:gray +noise Random -depth 8 -type TrueColor "$E2E_TMP/motif.png"
show_pattern "$E2E_TMP/motif.png"

start "$ZONOGRAF"
icon=$(tray_icon zonograf)
# The screen as another program reads it, before the main window opens.
sleep 0.3
import -window root "$E2E_TMP/ecran.png"
click_centre "$icon" 1
main=$(wait_window '^Zonograf$')
skips_taskbar "$main"

# "Capture" (it has the focus after the left click); the overlay follows.
zonograf_click "$main" 555 105
overlay=$(wait_window '^Form2$')
skips_taskbar "$overlay"
sleep 0.3
# A drag towards the upper left, with moves on the way.
xdotool mousemove $((MX + 320)) $((MY + 300)) mousedown 1 mousemove $((MX + 300)) $((MY + 290)) \
    mousemove $((MX + 200)) $((MY + 200)) mousemove $((MX + 120)) $((MY + 100))
sleep 0.2
screenshot band
xdotool mouseup 1
main=$(wait_window '^Zonograf$')
wait_no_window '^Form2$'

# The zone: 200 × 200 pixels of the screen from the pattern's (120, 100).
clipboard image/png >"$E2E_TMP/zone.png" || fail "no image on the clipboard"
[ "$(identify -format '%wx%h' "$E2E_TMP/zone.png")" = 200x200 ] ||
    fail "zone of $(identify -format '%wx%h' "$E2E_TMP/zone.png"), expected 200x200"
convert "$E2E_TMP/ecran.png" -crop 200x200+$((MX + 120))+$((MY + 100)) +repage "$E2E_TMP/attendu.png"
diff=$(compare -metric AE "$E2E_TMP/zone.png" "$E2E_TMP/attendu.png" null: 2>&1) || true
[ "$diff" = 0 ] || fail "the clipboard's zone differs from the screen in $diff pixels"

# The main window shows it at the top-left of its image area.
import -window "$main" "$E2E_TMP/fenetre.png"
found=0
for off in 1 2 3; do
    convert "$E2E_TMP/fenetre.png" -crop 200x200+$off+$off +repage "$E2E_TMP/vu.png"
    d=$(compare -metric AE "$E2E_TMP/vu.png" "$E2E_TMP/attendu.png" null: 2>&1) || true
    [ "$d" = 0 ] && found=1
done
((found)) || fail "the main window does not show the zone"
screenshot zone
still_running
