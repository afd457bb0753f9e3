#!/usr/bin/env bash
# Zonograf's capture road on Wayland: the icon's left click (the tray host's
# Activate), "Capture", the overlay showing the screen at 1 : 1 device pixels,
# a drag, the zone on the clipboard (read by another program) and in the main
# window. Through the compositor's screen copy at output scales 1 and 2 and
# on an output turned a quarter, and through the desktop portal at scale 1:
# the frozen screen and the zone are the screen's, pixel for pixel, with
# nothing masked. At scale 1.5, where Qt draws at ratio 2 and the compositor
# scales down, the overlay shows the screen resampled and the zone is in Qt's
# pixels.
#
# The pointer is invisible (the session's WL_CURSOR=vide, and invisible_pointer
# for the program's own): the test session's compositor has no cursor plane
# and draws the pointer into every frame it renders, a screen copy's too,
# whatever the client asks (overlay_cursor 0 leaves the pointer out only
# where a cursor plane shows it), and so does the portal, which runs grim.
# That the program asks for the pointer to be left out is checked against a
# compositor of the tests' own (test_copieecran).
source "$(dirname "$0")/lib.sh"
need_wayland convert compare identify
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

restore_output() {
    swaymsg -q output '*' scale 1 transform normal bg '#336699' solid_color 2>/dev/null || true
    e2e_cleanup
}
trap restore_output EXIT
invisible_pointer

# same_image A B WHAT : fails unless the two images have the same pixels.
same_image() {
    local d
    d=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$d" = 0 ] || fail "$3 differs in $d pixels"
}

# capture_road SCALE TRANSFORM GRABBER
capture_road() {
    local s=$1 w h main overlay item how="scale $1, $2, $3"
    swaymsg -q output '*' scale "$s" transform "$2"
    read -r w h <<<"$(screen_size)"
    # A known screen: noise as the desktop's background, in device pixels.
    convert -seed 7 -size $((w * s))x$((h * s)) xc:gray +noise Random -depth 8 -type TrueColor \
        "$E2E_TMP/motif.png"
    swaymsg -q output '*' bg "$E2E_TMP/motif.png" stretch
    sleep 0.5

    ZONOGRAF_CAPTEUR=$3 start "$ZONOGRAF"
    item=$(tray_item)
    pointer move $((w - 1)) $((h - 1))
    sleep 0.3
    # The screen as another program reads it, before the main window opens.
    grim "$E2E_TMP/ecran.png"
    [ "$(identify -format '%wx%h' "$E2E_TMP/ecran.png")" = $((w * s))x$((h * s)) ] ||
        fail "screen of $(identify -format '%wx%h' "$E2E_TMP/ecran.png") ($how)"
    tray_call "$item" Activate 1 1
    main=$(wait_window '^Zonograf$')

    local p mx my
    p=$(zonograf_point 555 105)
    read -r mx my _ <<<"$main"
    click_at $((mx + ${p% *})) $((my + ${p#* }))
    overlay=$(wait_window '^Form2$')
    [ "$overlay" = "0 0 $w $h" ] || fail "overlay at $overlay, expected the whole output 0 0 $w $h"
    sleep 0.3
    # The overlay shows the screen as it was, pixel for pixel.
    grim "$E2E_TMP/fige.png"
    same_image "$E2E_TMP/fige.png" "$E2E_TMP/ecran.png" "the frozen screen ($how)"

    # A drag towards the upper left, with moves on the way.
    pointer move 450 400
    pointer press
    pointer move 440 390
    pointer move 350 300
    pointer move 250 250
    sleep 0.2
    screenshot "band-scale$s-$2-$3"
    pointer release
    main=$(wait_window '^Zonograf$')
    wait_no_window '^Form2$'

    # The zone: 200 × 150 logical pixels from (250, 250), in device pixels.
    local zw=$((200 * s)) zh=$((150 * s))
    clipboard image/png >"$E2E_TMP/zone.png" || fail "no image on the clipboard"
    [ "$(identify -format '%wx%h' "$E2E_TMP/zone.png")" = ${zw}x$zh ] ||
        fail "zone of $(identify -format '%wx%h' "$E2E_TMP/zone.png"), expected ${zw}x$zh ($how)"
    convert "$E2E_TMP/ecran.png" -crop ${zw}x$zh+$((250 * s))+$((250 * s)) +repage \
        "$E2E_TMP/attendu.png"
    same_image "$E2E_TMP/zone.png" "$E2E_TMP/attendu.png" "the clipboard's zone ($how)"

    # The main window shows it 1 : 1 at the top-left of its image area.
    sleep 0.3
    local x y ww wh off found=0
    read -r x y ww wh <<<"$main"
    grim -g "$x,$y ${ww}x$wh" "$E2E_TMP/fenetre.png"
    screenshot "zone-scale$s-$2-$3"
    for off in $(seq "$s" $((3 * s))); do
        convert "$E2E_TMP/fenetre.png" -crop ${zw}x$zh+$off+$off +repage "$E2E_TMP/vu.png"
        d=$(compare -metric AE "$E2E_TMP/vu.png" "$E2E_TMP/attendu.png" null: 2>&1) || true
        [ "$d" = 0 ] && found=1
    done
    ((found)) || fail "the main window does not show the zone ($how)"
    still_running
    kill "$APP_PID"
    wait_exit 5
}

# close_image A B WHAT : fails unless the images differ by less than 2 % (RMSE).
# Used at scale 1.5 only, where Qt draws at ratio 2 and the compositor scales
# its buffer down: the overlay shows the screen resampled, never the same
# pixels; the roads at whole scales compare exactly.
close_image() {
    local d
    d=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p') || true
    awk -v d="$d" 'BEGIN { exit !(d != "" && d < 0.02) }' || fail "$3 differs (RMSE $d)"
}

fractional_road() {
    local w h main item p mx my
    swaymsg -q output '*' scale 1.5
    read -r w h <<<"$(screen_size)"
    # A smooth screen, so that resampling changes little.
    convert -seed 5 -size $((w * 3 / 2))x$((h * 3 / 2)) plasma:fractal -blur 0x6 "$E2E_TMP/motif.png"
    swaymsg -q output '*' bg "$E2E_TMP/motif.png" stretch
    sleep 0.5
    start "$ZONOGRAF"
    item=$(tray_item)
    pointer move $((w - 1)) $((h - 1))
    sleep 0.3
    grim "$E2E_TMP/ecran.png"
    tray_call "$item" Activate 1 1
    main=$(wait_window '^Zonograf$')
    p=$(zonograf_point 555 105)
    read -r mx my _ <<<"$main"
    click_at $((mx + ${p% *})) $((my + ${p#* }))
    wait_window '^Form2$' >/dev/null
    sleep 0.3
    grim "$E2E_TMP/fige.png"
    screenshot "fige-scale1.5"
    close_image "$E2E_TMP/fige.png" "$E2E_TMP/ecran.png" "the frozen screen (scale 1.5)"
    pointer move 450 400
    pointer press
    pointer move 350 300
    pointer move 250 250
    pointer release
    wait_window '^Zonograf$' >/dev/null
    wait_no_window '^Form2$'
    # 200 × 150 logical pixels: Qt's 400 × 300, the screen's 300 × 225.
    clipboard image/png >"$E2E_TMP/zone.png" || fail "no image on the clipboard"
    [ "$(identify -format '%wx%h' "$E2E_TMP/zone.png")" = 400x300 ] ||
        fail "zone of $(identify -format '%wx%h' "$E2E_TMP/zone.png") at scale 1.5, expected 400x300"
    convert "$E2E_TMP/zone.png" -resize '300x225!' "$E2E_TMP/vu.png"
    convert "$E2E_TMP/ecran.png" -crop 300x225+375+375 +repage "$E2E_TMP/attendu.png"
    close_image "$E2E_TMP/vu.png" "$E2E_TMP/attendu.png" "the clipboard's zone (scale 1.5)"
    still_running
    kill "$APP_PID"
    wait_exit 5
}

capture_road 1 normal screencopy
capture_road 2 normal screencopy
capture_road 1 90 screencopy
capture_road 1 normal portail
fractional_road
