#!/usr/bin/env bash
# Zonograf's commands act on the zone taken, never on what the window shows
# without one: after a left click on the icon has painted the banner over
# the zone, and after a capture left with Esc, "Enregistrer" and "Imprimer"
# say that there is no zone, and nothing is written or printed. The zone
# stays on the clipboard meanwhile.
source "$(dirname "$0")/lib.sh"
need_desktop convert display identify
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
sortie=$HOME/PDF
mkdir -p "$sortie"
touch "$E2E_TMP/repere"

# "Enregistrer" (or "Imprimer") on the window: the warning, closed with Return.
sans_zone() {
    zonograf_click "$main" "$@"
    local boite
    boite=$(wait_window '^Avertissement$')
    activate "$boite"
    xdotool key Return
    wait_no_window '^Avertissement$'
    xdotool search --onlyvisible --name '^Enregistrer sous' >/dev/null 2>&1 &&
        fail "the save dialog opened without a zone"
    return 0
}

convert -seed 5 -size 400x300 xc:gray +noise Random -depth 8 -type TrueColor "$E2E_TMP/motif.png"
show_pattern "$E2E_TMP/motif.png"
start "$ZONOGRAF"
zonograf_take_zone $((MX + 40)) $((MY + 30)) $((MX + 100)) $((MY + 80)) $((MX + 160)) $((MY + 120))
main=$MAIN

# The banner painted over the zone by a left click on the icon.
click_centre "$(tray_icon zonograf)" 1
sans_zone 555 289
sans_zone 554 238
[ "$(clipboard image/png | identify -format '%wx%h' -)" = 120x90 ] ||
    fail "the clipboard no longer holds the zone"

# A capture left with Esc: the window shows what it showed before.
zonograf_click "$main" 555 105
wait_window '^Form2$' >/dev/null
sleep 0.3
xdotool key Escape
main=$(wait_window '^Zonograf$')
sans_zone 555 289
sans_zone 554 238

sleep 1
[ -z "$(ls -A "$E2E_TMP" | grep -v -e motif.png -e repere -e app.log -e config -e data -e cache)" ] ||
    fail "files written: $(ls "$E2E_TMP")"
[ -z "$(find "$sortie" -name '*.pdf' -newer "$E2E_TMP/repere")" ] || fail "a page was printed"
still_running
