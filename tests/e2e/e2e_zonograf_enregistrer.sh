#!/usr/bin/env bash
# Zonograf saves a zone: "Enregistrer" opens the French save dialog; a name
# typed without extension gives a JPEG of the zone; a second save of the same
# name asks before replacing.
source "$(dirname "$0")/lib.sh"
need_desktop convert display identify
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

convert -seed 3 -size 400x300 xc:gray +noise Random -depth 8 -type TrueColor "$E2E_TMP/motif.png"
show_pattern "$E2E_TMP/motif.png"
start "$ZONOGRAF"
zonograf_take_zone $((MX + 40)) $((MY + 30)) $((MX + 100)) $((MY + 80)) $((MX + 160)) $((MY + 120))
main=$MAIN

# "Enregistrer" has the focus after the selection: Enter.
keys "$main" Return
dialogue=$(wait_window "^Enregistrer sous")
screenshot dialogue
type_text "$dialogue" "$E2E_TMP/zone"
keys "$dialogue" Return
wait_no_window '^Enregistrer sous'
for _ in $(seq 20); do [ -s "$E2E_TMP/zone.jpg" ] && break; sleep 0.1; done
[ "$(identify -format '%m %wx%h' "$E2E_TMP/zone.jpg")" = "JPEG 120x90" ] ||
    fail "zone.jpg is $(identify -format '%m %wx%h' "$E2E_TMP/zone.jpg" 2>&1)"

# Again: the dialog proposes "zone"; the replace question, answered "Non".
avant=$(md5sum <"$E2E_TMP/zone.jpg")
zonograf_click "$main" 555 289
dialogue=$(wait_window "^Enregistrer sous")
keys "$dialogue" Return
question=$(wait_window '^Confirmation$')
screenshot question
keys "$question" n
wait_no_window '^Confirmation$'
[ "$(md5sum <"$E2E_TMP/zone.jpg")" = "$avant" ] || fail "the file was replaced after Non"
still_running
