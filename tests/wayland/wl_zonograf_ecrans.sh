#!/usr/bin/env bash
# Zonograf on the desktops its users have, on Wayland, one fresh headless
# desktop for each (sway cannot take an output away once added): one output
# of 1920 × 1080; one of 2560 × 1080; one turned a quarter, at scale 1 and at
# scale 2; two outputs of different sizes side by side; two outputs of scales
# 1 and 2; scales 1.5 and 2. For each:
# - the main window, opened by the icon with the pointer on an output, lies
#   wholly on that output;
# - "Capture" freezes every output, each showing its own picture as it was:
#   the backgrounds are changed once the frozen screen is up, so that a live
#   screen cannot pass for a frozen one, and each output then equals its
#   screenshot taken before (grim -o), pixel for pixel;
# - Esc leaves the frozen screen after a press on any output;
# - five quick drags of odd sizes at odd places, on each output in turn, put
#   exactly the output's device pixels under the drag on the clipboard.
# At scale 1.5 Qt 6.4 draws at ratio 2 and the compositor scales its buffers
# down: that output's frozen picture is the screen resampled, and a zone is
# in Qt's pixels (twice the logical ones); there the pictures are compared
# within 2 % (RMSE), the other outputs of the row exactly.
#
# The pointer is invisible (the session's WL_CURSOR=vide and invisible_pointer
# for the program's own): the headless compositor draws the pointer into every
# frame, screen copies included.
source "$(dirname "$0")/lib.sh"
need_wayland convert compare identify
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

BUREAU=
trap 'fermer_bureau; e2e_cleanup' EXIT

# ouvrir_bureau NUMBER : a desktop of its own (no portal: the compositor's
# screen copy; a tray watcher), one output of 1920 × 1080; WAYLAND_DISPLAY,
# SWAYSOCK, the bus and WL_DIR name it from then on.
ouvrir_bureau() {
    BUREAU=$E2E_TMP/bureau$1
    WL_DIR=$BUREAU WL_PORTAL=0 WL_TRAY=shim wl_session_start >"$E2E_TMP/bureau.env" ||
        fail "the desktop $1 did not start"
    # shellcheck disable=SC1091
    source "$BUREAU/env"
    invisible_pointer
}

fermer_bureau() {
    [ -n "$BUREAU" ] || return 0
    local p
    for p in "${E2E_PIDS[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    E2E_PIDS=()
    WL_DIR=$BUREAU wl_session_stop 2>/dev/null || true
    BUREAU=
}

# sorties : one line an active output: "NAME X Y WIDTH HEIGHT SCALE" (logical).
sorties() {
    swaymsg -t get_outputs | /usr/bin/python3 -c '
import json, sys
for o in json.load(sys.stdin):
    if o.get("active"):
        r, s = o["rect"], o["scale"]
        print(o["name"], r["x"], r["y"], r["width"], r["height"], int(s) if s == int(s) else s)'
}

# pixels LENGTH SCALE : a logical length in device pixels.
pixels() { awk -v l="$1" -v s="$2" 'BEGIN { printf "%d", l * s + 0.5 }'; }
# pixels_qt LENGTH SCALE : the same in Qt's device pixels (Qt 6.4 draws at
# the next whole ratio).
pixels_qt() { awk -v l="$1" -v s="$2" 'BEGIN { r = int(s); if (r < s) r++; printf "%d", l * r }'; }
entiere() { [ "$(pixels_qt 1 "$1")" = "$(pixels 1 "$1")" ] && [[ $1 != *.* ]]; }

# pareilles A B WHAT SCALE : the same pixels (AE 0); within 2 % (RMSE) at a
# fractional scale, where the picture is the screen resampled (see above).
pareilles() {
    local d
    if entiere "$4"; then
        d=$(compare -metric AE "$1" "$2" null: 2>&1) || true
        [ "$d" = 0 ] || fail "$3 differs in $d pixels"
    else
        d=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p') || true
        awk -v d="$d" 'BEGIN { exit !(d != "" && d < 0.02) }' || fail "$3 differs (RMSE $d)"
    fi
}

# sur_sortie "X Y W H" "OX OY OW OH" : whether the first rectangle lies wholly
# on the second.
sur_sortie() {
    local x y w h ox oy ow oh
    read -r x y w h <<<"$1"
    read -r ox oy ow oh <<<"$2"
    ((x >= ox && y >= oy && x + w <= ox + ow && y + h <= oy + oh))
}

# sur_la_sortie "OX OY OW OH" : prints the main window's "X Y W H" once it
# lies wholly on that output and has settled there (the desktop places it,
# then the program scales it for the output it is on and shows it again: a
# slow build does so late), within 5 s; fails with its last place.
sur_la_sortie() {
    local end=$((SECONDS + 5)) m
    while ((SECONDS <= end)); do
        m=$(wait_window '^Zonograf$')
        if sur_sortie "$m" "$1"; then
            sleep 0.5
            if [ "$(wait_window '^Zonograf$')" = "$m" ]; then
                echo "$m"
                return 0
            fi
        fi
        sleep 0.1
    done
    echo "$m"
    return 1
}

# volets : the frozen screen's windows, one line each: "X Y W H".
volets() { windows | awk '$5 == "Form2" { print $1, $2, $3, $4 }' | sort; }

# attendre_volets N : waits until the frozen screen shows N windows.
attendre_volets() {
    local end=$((SECONDS + 5))
    while ((SECONDS <= end)); do
        [ "$(volets | wc -l)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the frozen screen shows $(volets | wc -l) windows, expected $1: $(volets | tr '\n' ';')"
}

# capture : "Capture" in the main window, until the frozen screen is up on
# every output.
capture() {
    zonograf_click "$(wait_window '^Zonograf$')" 555 105
    attendre_volets "$N"
    sleep 0.3
}

# Five drags: logical offsets in an output, width and height (odd sizes, odd
# places), the last two drawn towards the upper left.
GLISSES=("37 41 199 149" "213 97 151 113" "101 103 77 233" "333 211 -249 -61" "359 326 -303 -187")

# rangee DESCRIPTION COMMANDS : one row of the table: a fresh desktop, set up
# by the commands (swaymsg arguments separated by ";"), then every check.
rangee() {
    local quoi=$1 noms=() geos=() echelles=() n i
    ouvrir_bureau $((${#FAITES[@]} - 1))
    local c
    IFS=';' read -ra c <<<"$2"
    for i in "${c[@]}"; do
        # shellcheck disable=SC2086
        [ -n "$i" ] && { swaymsg -q $i || fail "swaymsg $i ($quoi)"; }
    done
    sleep 0.5
    while read -r nom x y w h s; do
        noms+=("$nom")
        geos+=("$x $y $w $h")
        echelles+=("$s")
    done < <(sorties)
    N=${#noms[@]}
    # A known picture on each output, in its device pixels: noise; at a
    # fractional scale a smooth one, so that resampling changes it little.
    local taille
    for i in $(seq 0 $((N - 1))); do
        read -r x y w h <<<"${geos[i]}"
        taille=$(pixels "$w" "${echelles[i]}")x$(pixels "$h" "${echelles[i]}")
        if entiere "${echelles[i]}"; then
            convert -seed $((7 + i)) -size "$taille" xc:gray +noise Random -depth 8 \
                -type TrueColor "$E2E_TMP/motif$i.png"
        else
            convert -seed $((7 + i)) -size "$taille" plasma:fractal -blur 0x6 -depth 8 \
                -type TrueColor "$E2E_TMP/motif$i.png"
        fi
        swaymsg -q output "${noms[i]}" bg "$E2E_TMP/motif$i.png" stretch
    done
    sleep 0.5
    start "$ZONOGRAF"
    echo "$APP_PID" >"$BUREAU/zonograf.pid"
    local item
    item=$(tray_item 10)
    pointer move 1 1
    sleep 0.3
    for i in $(seq 0 $((N - 1))); do
        grim -o "${noms[i]}" "$E2E_TMP/ecran$i.png" || fail "grim -o ${noms[i]} ($quoi)"
    done

    # The main window on the output under the pointer, wholly.
    local main
    for i in $(seq 0 $((N - 1))); do
        read -r x y w h <<<"${geos[i]}"
        click_at $((x + w / 2)) $((y + h / 2))
        tray_call "$item" Activate $((x + w / 2)) $((y + h / 2))
        main=$(sur_la_sortie "${geos[i]}") ||
            fail "main window at $main, not wholly on ${noms[i]} (${geos[i]}) ($quoi)"
        screenshot "fenetre-${FAITES[-1]// /_}-$i"
        zonograf_click "$main" 555 329 # "Fermer"
        wait_no_window '^Zonograf$'
    done
    tray_call "$item" Activate $((${geos[0]%% *} + 10)) 10
    main=$(wait_window '^Zonograf$')

    # Every output frozen, each its own picture: the live screen changed
    # under it cannot pass for it.
    capture
    for i in $(seq 0 $((N - 1))); do
        volets | grep -qx "${geos[i]}" ||
            fail "no frozen window over ${noms[i]} (${geos[i]}): $(volets | tr '\n' ';') ($quoi)"
    done
    swaymsg -q output '*' bg '#c83214' solid_color
    sleep 0.5
    screenshot "fige-${FAITES[-1]// /_}"
    for i in $(seq 0 $((N - 1))); do
        grim -o "${noms[i]}" "$E2E_TMP/fige$i.png"
        pareilles "$E2E_TMP/fige$i.png" "$E2E_TMP/ecran$i.png" \
            "the frozen picture of ${noms[i]} ($quoi)" "${echelles[i]}"
    done
    # The pictures back, for the zones to come.
    for i in $(seq 0 $((N - 1))); do
        swaymsg -q output "${noms[i]}" bg "$E2E_TMP/motif$i.png" stretch
    done

    # Esc leaves after a press on any output (the button held meanwhile).
    for i in $(seq 0 $((N - 1))); do
        ((i == 0)) || capture
        read -r x y w h <<<"${geos[i]}"
        pointer move $((x + w / 3)) $((y + h / 3))
        pointer press
        keys Escape
        pointer release
        wait_no_window '^Form2$'
        wait_window '^Zonograf$' >/dev/null
    done

    # Five quick drags, on each output in turn: the clipboard holds the
    # output's device pixels under the drag.
    local k=0 d gx gy gw gh x0 y0 x1 y1 s zl zh zx zy
    for d in "${GLISSES[@]}"; do
        i=$((k % N))
        k=$((k + 1))
        read -r gx gy gw gh <<<"$d"
        read -r x y w h <<<"${geos[i]}"
        s=${echelles[i]}
        x0=$((x + gx))
        y0=$((y + gy))
        x1=$((x0 + gw))
        y1=$((y0 + gh))
        capture
        pointer move $x0 $y0
        pointer press
        pointer move $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
        pointer move $x1 $y1
        pointer release
        wait_no_window '^Form2$'
        wait_window '^Zonograf$' >/dev/null
        zx=$((gw < 0 ? gx + gw : gx))
        zy=$((gh < 0 ? gy + gh : gy))
        zl=${gw#-}
        zh=${gh#-}
        clipboard image/png >"$E2E_TMP/zone.png" || fail "no image on the clipboard ($quoi)"
        taille=$(identify -format '%wx%h' "$E2E_TMP/zone.png")
        [ "$taille" = "$(pixels_qt "$zl" "$s")x$(pixels_qt "$zh" "$s")" ] ||
            fail "zone $k of $taille on ${noms[i]}, expected $(pixels_qt "$zl" "$s")x$(pixels_qt "$zh" "$s") ($quoi)"
        if entiere "$s"; then
            convert "$E2E_TMP/ecran$i.png" -crop "${taille}+$(pixels "$zx" "$s")+$(pixels "$zy" "$s")" \
                +repage "$E2E_TMP/attendu.png"
        else
            # Qt's pixels, twice the logical ones: the screen's zone brought to them.
            convert "$E2E_TMP/ecran$i.png" -crop \
                "$(pixels "$zl" "$s")x$(pixels "$zh" "$s")+$(pixels "$zx" "$s")+$(pixels "$zy" "$s")" \
                +repage -resize "${taille}!" "$E2E_TMP/attendu.png"
        fi
        pareilles "$E2E_TMP/zone.png" "$E2E_TMP/attendu.png" \
            "zone $k ($d) on ${noms[i]} ($quoi)" "$s"
    done
    still_running
    kill "$APP_PID"
    wait_exit 5
    fermer_bureau
    echo "ok: $quoi"
}

# Each row in a shell of its own: a failing row is told, and the others run.
ECHECS=()
ligne() {
    local n=${#FAITES[@]}
    FAITES+=("$1")
    if ! (rangee "$@"); then
        ECHECS+=("$1")
        BUREAU=$E2E_TMP/bureau$n
        kill -9 "$(cat "$BUREAU/zonograf.pid" 2>/dev/null)" 2>/dev/null || true
        fermer_bureau
    fi
}

FAITES=()
ligne "one output 1920x1080" ""
ligne "one output 2560x1080" "output HEADLESS-1 resolution 2560x1080"
ligne "one output turned a quarter" "output HEADLESS-1 transform 90"
ligne "one output turned a quarter at scale 2" "output HEADLESS-1 transform 90 scale 2"
ligne "two outputs of different sizes" \
    "create_output;output HEADLESS-2 resolution 1280x1024 position 1920 0"
ligne "two outputs of scales 1 and 2" \
    "create_output;output HEADLESS-2 resolution 1280x720 position 1920 0 scale 2"
ligne "outputs of scales 1.5 and 2" \
    "create_output;output HEADLESS-1 scale 1.5;output HEADLESS-2 resolution 1280x720 position 1280 0 scale 2"
((${#ECHECS[@]} == 0)) || fail "rows that failed: $(printf '«%s» ' "${ECHECS[@]}")"
