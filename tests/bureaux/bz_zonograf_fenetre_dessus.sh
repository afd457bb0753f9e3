#!/usr/bin/env bash
# Windows that open while the screen is frozen, one on each monitor, taking
# the keyboard as new windows do, stay under the frozen screen: every
# monitor still shows exactly what it showed at the grab, and Esc still
# leaves the frozen screen, after which those windows show. The frozen
# windows are full screen and out of the taskbar and the pager, and say they
# are above the others where the window manager shows that state (xfwm4
# never shows it beside full screen).
# bureaux: xfce
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
for t in xdotool xprop display convert compare; do
    command -v "$t" >/dev/null || skip "$t missing"
done

frozen_count() { xdotool search --onlyvisible --name '^Form2$' 2>/dev/null | wc -l; }

mapfile -t ECRANS < <(bureau_ecrans)
bureau_lancer xcb "$ZONOGRAF"
bureau_icone clic
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 555 329
wait_no_window '^Zonograf$'
sleep 0.5
bureau_photo "$E2E_TMP/avant.png"

"$ZONOGRAF" --capture
fin=$((SECONDS + 5))
until (($(frozen_count) == ${#ECRANS[@]})); do
    ((SECONDS < fin)) || fail "$(frozen_count) frozen windows for ${#ECRANS[@]} monitors"
    sleep 0.1
done
sleep 0.3
gestionnaire=$(wmctrl -m | sed -n 's/^Name: //p')
for f in $(xdotool search --onlyvisible --name '^Form2$'); do
    etat=$(xprop -id "$f" _NET_WM_STATE)
    for a in FULLSCREEN SKIP_TASKBAR SKIP_PAGER; do
        [[ $etat == *_NET_WM_STATE_$a* ]] || fail "frozen window $f: no $a in $etat"
    done
    [ "$gestionnaire" = Xfwm4 ] || [[ $etat == *_NET_WM_STATE_ABOVE* ]] ||
        fail "frozen window $f: not above the others ($etat)"
done

# A window opens on each monitor, in a colour the screen does not show.
i=0
for e in "${ECRANS[@]}"; do
    read -r _ x y _ <<<"$e"
    convert -size 400x300 xc:'#ff00ff' "$E2E_TMP/nouvelle$i.png"
    montrer_motif "$E2E_TMP/nouvelle$i.png" $((x + 100)) $((y + 150))
    i=$((i + 1))
done
# Mapped (not shown: under the frozen screen), and given the keyboard.
fin=$((SECONDS + 10))
until (($(xdotool search --name '^ImageMagick: nouvelle' 2>/dev/null | wc -l) == ${#ECRANS[@]})); do
    ((SECONDS < fin)) || fail "the new windows did not open"
    sleep 0.1
done
sleep 1
bureau_photo "$E2E_TMP/pendant.png"
for e in "${ECRANS[@]}"; do
    read -r nom x y l h _ <<<"$e"
    meme_image "$E2E_TMP/pendant.png" "${l}x$h+$x+$y" "$E2E_TMP/avant.png" "${l}x$h+$x+$y" \
        "monitor $nom, windows opened while frozen,"
done

# The keyboard is still the frozen screen's.
bureau_touche Escape
fin=$((SECONDS + 5))
until (($(frozen_count) == 0)); do
    ((SECONDS < fin)) || fail "Esc left the frozen screen on"
    sleep 0.1
done
still_running
attendre_fenetres ${#ECRANS[@]} '^ImageMagick: nouvelle' >/dev/null
echo "windows opened meanwhile stayed under the frozen screen"
