#!/usr/bin/env bash
# Zonograf prints a zone on Wayland through the CUPS PDF queue: a capture of a
# black desktop, "Imprimer", and the page that CUPS writes holds the zone with
# the proportions of the print formula.
source "$(dirname "$0")/lib.sh"
need_wayland convert pdftoppm lpstat
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
lpstat -d 2>/dev/null | grep -q 'PDF' || skip "no PDF queue as default printer"
trap 'swaymsg -q output "*" bg "#336699" solid_color 2>/dev/null || true; e2e_cleanup' EXIT
sortie=$HOME/PDF
mkdir -p "$sortie"
touch "$E2E_TMP/repere"

swaymsg -q output '*' bg '#000000' solid_color
sleep 0.3
start "$ZONOGRAF"
tray_call "$(tray_item)" Activate 10 10
main=$(wait_window '^Zonograf$')
# 256 × 128 pixels of the black desktop.
main=$(zonograf_zone "$main" 50 50 200 100 306 178)

# "Imprimer" (in the "Impression" box of the command column).
zonograf_click "$main" 554 238
pdf=
for _ in $(seq 100); do
    pdf=$(find "$sortie" -name '*.pdf' -newer "$E2E_TMP/repere" | head -n 1)
    [ -n "$pdf" ] && break
    sleep 0.2
done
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
