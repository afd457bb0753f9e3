#!/usr/bin/env bash
# Zonograf prints a zone through the CUPS PDF queue of the test desktop: a
# capture, "Imprimer", and the page that CUPS writes holds the zone with the
# proportions of the print formula.
source "$(dirname "$0")/lib.sh"
need_desktop convert display pdftoppm lpstat
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
lpstat -d 2>/dev/null | grep -q 'PDF' || skip "no PDF queue as default printer"
sortie=$HOME/PDF
mkdir -p "$sortie"
touch "$E2E_TMP/repere"

# A dark zone: a window of a black pattern.
convert -size 400x300 xc:black "$E2E_TMP/noir.png"
show_pattern "$E2E_TMP/noir.png"
start "$ZONOGRAF"
# 256 × 128 pixels of the black window.
zonograf_take_zone $((MX + 50)) $((MY + 50)) $((MX + 200)) $((MY + 100)) $((MX + 306)) $((MY + 178))
main=$MAIN

# "Imprimer" (in the "Impression" box of the command column).
zonograf_click "$main" 554 238
pdf=$(wait_pdf "$sortie" "$E2E_TMP/repere")
[ -n "$pdf" ] || fail "no page from the PDF queue within 20 s"
sleep 1
still_running

pdftoppm -r 72 -png -singlefile "$pdf" "$E2E_TMP/page"
read -r w h < <(convert "$E2E_TMP/page.png" -threshold 50% -negate -trim -format '%w %h\n' info:)
read -r W H < <(screen_size)
# width ∝ 256 / W, height ∝ 128 × 3/4 / H.
awk -v w="$w" -v h="$h" -v W="$W" -v H="$H" 'BEGIN {
    attendu = (256 / W) / (128 * 0.75 / H); e = w / h / attendu - 1
    exit !(e < 0.03 && e > -0.03 && w > 20) }' ||
    fail "printed zone of ${w}x${h} points has the wrong proportions"
rm -f "$pdf"
