#!/usr/bin/env bash
# Zonograf's quit overlay on Wayland, at output scales 1, 2 and 1.5: a right click on
# the icon (the tray host's ContextMenu) shows the frozen screen with the quit
# panel; with no place given it is centred, and a press beside it closes the
# overlay while the program goes on; with the place of the click its
# bottom-right corner is there (kept on the screen), and a click on it ends
# the program, icon removed. The item offers no menu of its own there.
source "$(dirname "$0")/lib.sh"
need_wayland convert
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
trap 'swaymsg -q output "*" scale 1 2>/dev/null || true; e2e_cleanup' EXIT

# panel_at X Y S : fails unless the quit panel's colour is at logical (X, Y).
panel_at() {
    local c
    grim -g "$1,$2 1x1" -t ppm - | convert ppm:- -format '%[pixel:p{0,0}]' info: >"$E2E_TMP/c" ||
        fail "no screenshot"
    c=$(cat "$E2E_TMP/c")
    [ "$c" = "srgb(193,231,255)" ] || fail "not the quit panel at $1,$2 (scale $3): $c"
}

quit_road() {
    local s=$1 w h item
    swaymsg -q output '*' scale "$s"
    read -r w h <<<"$(screen_size)"
    start "$ZONOGRAF"
    item=$(tray_item)
    # sway's hosts pass the right click on (ContextMenu): the item offers
    # no menu, which a host would show instead.
    busctl --user get-property "$item" /StatusNotifierItem org.kde.StatusNotifierItem Menu |
        grep -q '"/NO_DBUSMENU"' || fail "the item offers a menu on sway"

    # A host that gives no place: the panel in the middle of the screen.
    tray_call "$item" ContextMenu 0 0
    wait_window '^Form2$' >/dev/null
    sleep 0.3
    screenshot "centre-scale$s"
    panel_at $((w / 2)) $((h / 2)) "$s"
    # A press beside it dismisses the overlay; the program stays, no window.
    click_at 100 $((h - 100))
    wait_no_window '^Form2$'
    still_running
    windows | grep -q ' Zonograf$' && fail "the main window opened (scale $s)"

    # A right click at the top right, where a panel's tray is: the panel's
    # bottom-right corner at the click, moved down onto the screen.
    local x=$((w - 20)) y=12
    tray_call "$item" ContextMenu $x $y
    wait_window '^Form2$' >/dev/null
    sleep 0.3
    screenshot "panneau-scale$s"
    panel_at $((x - 3)) 3 "$s"
    panel_at $((x - 115)) 22 "$s"
    click_at $((x - 10)) 10
    wait_exit 5
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS (scale $s)"
    no_tray_item
}

quit_road 1
quit_road 2
quit_road 1.5
