#!/usr/bin/env bash
# Captures on a desktop of two monitors whose window manager composites the
# screen: for drags on each monitor, in both directions, every monitor
# frozen exactly as it showed before the grab, and the zone on the
# clipboard exactly those pixels.
# bureaux: xfce
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
for t in xdotool display convert compare identify; do
    command -v "$t" >/dev/null || skip "$t missing"
done
xfce_compositeur || fail "the window manager does not composite the screen"

frozen_count() { xdotool search --onlyvisible --name '^Form2$' 2>/dev/null | wc -l; }

mapfile -t ECRANS < <(bureau_ecrans)
((${#ECRANS[@]} >= 2)) || skip "one monitor only"

# On each monitor, noise where the drags go (every pixel known).
i=0
for e in "${ECRANS[@]}"; do
    read -r _ x y _ <<<"$e"
    convert -seed $((7 + i)) -size 800x500 xc:gray +noise Random -depth 8 -type TrueColor \
        "$E2E_TMP/bruit$i.png"
    montrer_motif "$E2E_TMP/bruit$i.png" $((x + 100)) $((y + 150))
    i=$((i + 1))
done
attendre_fenetres ${#ECRANS[@]} '^ImageMagick: bruit' >/dev/null

bureau_lancer xcb "$ZONOGRAF"
fin=$((SECONDS + 10))
until xfce_icone >/dev/null; do
    ((SECONDS < fin)) || fail "no icon in the panel"
    sleep 0.2
done
bureau_pointer 5 700
sleep 0.5
bureau_photo "$E2E_TMP/avant.png"

# monitor|drag from X1,Y1 to X2,Y2 (from the monitor's corner)
DRAGS=(
    "0|150,200 451,377"
    "0|800,600 333,222"
    "1|150,200 350,410"
    "1|850,640 161,191"
)
premier=1
for ligne in "${DRAGS[@]}"; do
    IFS='|' read -r m trace <<<"$ligne"
    read -r _ mx my _ <<<"${ECRANS[$m]}"
    IFS=', ' read -r x1 y1 x2 y2 <<<"$trace"
    x1=$((mx + x1)) y1=$((my + y1)) x2=$((mx + x2)) y2=$((my + y2))
    "$ZONOGRAF" --capture
    fin=$((SECONDS + 5))
    until (($(frozen_count) == ${#ECRANS[@]})); do
        ((SECONDS < fin)) || fail "drag $ligne: $(frozen_count) frozen windows for ${#ECRANS[@]} monitors"
        sleep 0.1
    done
    sleep 0.3
    if ((premier)); then
        premier=0
        bureau_photo "$E2E_TMP/fige.png"
        for e in "${ECRANS[@]}"; do
            read -r nom x y l h _ <<<"$e"
            meme_image "$E2E_TMP/fige.png" "${l}x$h+$x+$y" "$E2E_TMP/avant.png" "${l}x$h+$x+$y" \
                "monitor $nom frozen"
        done
    fi
    bureau_pointer "$x1" "$y1"
    bureau_bouton down
    bureau_pointer $(((x1 + x2) / 2)) $(((y1 + y2) / 2))
    bureau_pointer "$x2" "$y2"
    bureau_bouton up
    wait_window '^Zonograf$' >/dev/null
    sleep 0.3
    bureau_presse_papiers image/png >"$E2E_TMP/zone.png" || fail "drag $ligne: no image on the clipboard"
    attendu="$((x2 > x1 ? x2 - x1 : x1 - x2))x$((y2 > y1 ? y2 - y1 : y1 - y2))+$((x1 < x2 ? x1 : x2))+$((y1 < y2 ? y1 : y2))"
    vu=$(identify -format '%wx%h' "$E2E_TMP/zone.png")
    [ "$vu" = "${attendu%%+*}" ] || fail "drag $ligne: a zone of $vu, expected $attendu"
    meme_image "$E2E_TMP/zone.png" - "$E2E_TMP/avant.png" "$attendu" "drag $ligne: the zone $attendu"
    # The window shown with the zone goes away before the next grab.
    main=$(wait_window '^Zonograf$')
    zonograf_click "$main" 555 329
    wait_no_window '^Zonograf$'
done
still_running
echo "every monitor frozen exactly, every zone exact"
