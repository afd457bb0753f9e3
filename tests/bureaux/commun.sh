# shellcheck shell=bash
# Helpers of the scenarios over desktops, built on the adapter's functions
# (sourced by lib.sh once the adapter is).

# fenetres_titrees TITLE_REGEX : "x y width height" of each shown window
# whose title matches (anchor the regex for an exact title).
fenetres_titrees() {
    local x y w h t
    bureau_fenetres | while read -r x y w h t; do
        [[ $t =~ $1 ]] && echo "$x $y $w $h"
    done
    return 0
}

# attendre_fenetres N TITLE_REGEX [SECONDS] : waits until exactly N shown
# windows match; prints them, one a line.
attendre_fenetres() {
    local n=$1 re=$2 fin=$((SECONDS + ${3:-10})) liste
    while ((SECONDS <= fin)); do
        liste=$(fenetres_titrees "$re")
        if [ "$(grep -c . <<<"$liste")" = "$n" ]; then
            [ -z "$liste" ] || echo "$liste"
            return 0
        fi
        sleep 0.1
    done
    fail "not $n windows titled /$re/ within ${3:-10}s: $(bureau_fenetres | tr '\n' ';')"
}

# attendre_fenetre TITLE_REGEX [SECONDS] : "x y width height" of the one
# shown window whose title matches, once there is one.
attendre_fenetre() { attendre_fenetres 1 "$@"; }

# montrer_motif IMAGE X Y : the image in a window of its own (an X client)
# at that desktop point: a known content to capture. APP_PID is kept.
montrer_motif() {
    local pid=${APP_PID:-} log=$E2E_TMP/app.log garde=$E2E_TMP/app.log.garde
    [ ! -f "$log" ] || mv "$log" "$garde"
    bureau_lancer xcb "$(command -v display)" -geometry "+$2+$3" "$1"
    [ ! -f "$garde" ] || mv "$garde" "$log"
    APP_PID=$pid
}

# photo_stable FILE.png : the whole desktop once two pictures in a row are
# the same (windows drawn, nothing moving).
photo_stable() {
    local d
    bureau_photo "$1"
    for _ in $(seq 20); do
        sleep 0.2
        bureau_photo "$E2E_TMP/photo-stable.png"
        d=$(compare -metric AE "$1" "$E2E_TMP/photo-stable.png" null: 2>&1) || true
        mv "$E2E_TMP/photo-stable.png" "$1"
        [ "$d" = 0 ] && return 0
    done
    fail "the desktop keeps changing"
}

# meme_image A GEOMETRY_A B GEOMETRY_B WHAT : fails unless the rectangle
# (WxH+X+Y, or "-" for the whole picture) of picture A and that of picture B
# have the same pixels.
meme_image() {
    local d
    _decoupe "$1" "$2" "$E2E_TMP/meme-a.png"
    _decoupe "$3" "$4" "$E2E_TMP/meme-b.png"
    d=$(compare -metric AE "$E2E_TMP/meme-a.png" "$E2E_TMP/meme-b.png" null: 2>&1) || true
    if [ "$d" != 0 ]; then
        cp "$E2E_TMP/meme-a.png" "$E2E_SHOTS/$E2E_NAME-vu.png"
        cp "$E2E_TMP/meme-b.png" "$E2E_SHOTS/$E2E_NAME-attendu.png"
        fail "$5 differs in $d pixels (seen: $E2E_NAME-vu.png, expected: $E2E_NAME-attendu.png)"
    fi
}

# _decoupe PICTURE GEOMETRY OUT : that rectangle of the picture ("-": whole,
# copied as it is).
_decoupe() {
    if [ "$2" = - ]; then
        cp "$1" "$3"
    else
        convert "$1" -crop "$2" +repage "$3"
    fi
}

# dans_un_ecran "X Y W H" : the monitor ("name x y width height scale") that
# holds the whole rectangle; fails when none does.
dans_un_ecran() {
    local x y w h nom ex ey ew eh s
    read -r x y w h <<<"$1"
    while read -r nom ex ey ew eh s; do
        if ((x >= ex && y >= ey && x + w <= ex + ew && y + h <= ey + eh)); then
            echo "$nom $ex $ey $ew $eh $s"
            return 0
        fi
    done < <(bureau_ecrans)
    fail "window at $1 is not whole on one monitor: $(bureau_ecrans | tr '\n' ';')"
}

# clic_principal X Y : a click at a designed point of Zonograf's main window,
# the window's width against the 612 pixels it is designed with giving the
# scale.
clic_principal() {
    local x y w
    read -r x y w _ < <(attendre_fenetre '^Zonograf$')
    bureau_pointer $((x + ($1 * w + 306) / 612)) $((y + ($2 * w + 306) / 612))
    bureau_bouton click
}
