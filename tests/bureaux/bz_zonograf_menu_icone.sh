#!/usr/bin/env bash
# Zonograf's icon in a notification area that shows a menu on a right click
# instead of passing the click on (XFCE's panel, hosting it as a
# StatusNotifierItem): a left click opens the window; the right click's menu
# holds "Capture", which freezes every monitor as the window's button does
# (the menu itself not in the picture), and "Quitter Zonograf", which ends
# the program as the quit panel does, icon removed. An X icon in the same
# area (a program without the session bus) gets the right click itself: the
# quit overlay.
# bureaux: xfce
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
for t in xdotool xprop xwininfo import convert compare; do
    command -v "$t" >/dev/null || skip "$t missing"
done

# monitors : how many monitors the desktop has.
monitors() { bureau_ecrans | wc -l; }

# frozen_count : the frozen screen's windows shown.
frozen_count() { xdotool search --onlyvisible --name '^Form2$' 2>/dev/null | wc -l; }

bureau_lancer xcb "$ZONOGRAF"

# The left click opens the window; "Fermer" puts it away again.
bureau_icone clic
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
still_running

# "Capture" from the menu: a frozen screen on every monitor, without the
# menu, which was shown where the screen showed the desktop before.
sleep 0.5
bureau_photo "$E2E_TMP/avant.png"
bureau_icone menu
menu=$(xfce_menu_ouvert) || fail "no menu on a right click on the icon"
eval "$(xdotool getwindowgeometry --shell "$menu" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
zone_menu="${WIDTH}x$HEIGHT+$((X > 0 ? X : 0))+$((Y > 0 ? Y : 0))"
xfce_menu 1 2
fin=$((SECONDS + 5))
until (($(frozen_count) == $(monitors))); do
    ((SECONDS < fin)) || fail "\"Capture\" in the menu: $(frozen_count) frozen windows for $(monitors) monitors"
    sleep 0.1
done
sleep 0.5
bureau_photo "$E2E_TMP/fige.png"
meme_image "$E2E_TMP/fige.png" "$zone_menu" "$E2E_TMP/avant.png" "$zone_menu" \
    "the frozen screen where the menu was"
bureau_touche Escape
fin=$((SECONDS + 5))
until (($(frozen_count) == 0)); do
    ((SECONDS < fin)) || fail "Esc left the frozen screen on"
    sleep 0.1
done
still_running

# "Quitter Zonograf" ends the program; its icon goes from the panel.
bureau_icone menu
xfce_menu 2 2
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after \"Quitter Zonograf\""
sleep 0.5
! xfce_icone >/dev/null || fail "the icon is still in the panel"
# Without the session bus the icon is an X one, in the same notification
# area: the right click reaches the program, which shows the quit overlay,
# its panel's bottom-right corner at the pointer kept on the screen.
DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/pas-de-bus bureau_lancer xcb "$ZONOGRAF"
bureau_icone menu
fin=$((SECONDS + 5))
until (($(frozen_count) == $(monitors))); do
    ((SECONDS < fin)) || fail "a right click on the X icon: $(frozen_count) frozen windows"
    sleep 0.1
done
! xfce_menu_ouvert >/dev/null || fail "the panel shows a menu over the X icon"
read -r px py < <(xfce_icone)
bureau_pointer $(((px > 121 ? px - 121 : 0) + 60)) $(((py > 27 ? py - 27 : 0) + 13))
bureau_bouton click
wait_exit 5
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the quit panel"
echo "icon, menu, capture and quit passed"
