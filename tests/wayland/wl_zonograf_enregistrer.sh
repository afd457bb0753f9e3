#!/usr/bin/env bash
# Zonograf saves a zone on Wayland: "Enregistrer" opens the French save
# dialog; a name typed without extension gives a JPEG of the zone; a second
# save of the same name asks before replacing, and "Non" keeps the file.
source "$(dirname "$0")/lib.sh"
need_wayland identify
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

start "$ZONOGRAF"
tray_call "$(tray_item)" Activate 10 10
main=$(wait_window '^Zonograf$')
main=$(zonograf_zone "$main" 240 130 300 180 360 220)

# "Enregistrer" has the focus after the selection: Enter.
keys Return
wait_window "^Enregistrer sous" >/dev/null
sleep 0.3
screenshot dialogue
type_text "$E2E_TMP/zone"
keys Return
wait_no_window '^Enregistrer sous'
for _ in $(seq 20); do [ -s "$E2E_TMP/zone.jpg" ] && break; sleep 0.1; done
[ "$(identify -format '%m %wx%h' "$E2E_TMP/zone.jpg")" = "JPEG 120x90" ] ||
    fail "zone.jpg is $(identify -format '%m %wx%h' "$E2E_TMP/zone.jpg" 2>&1)"

# Again: the dialog proposes "zone"; the replace question, answered "Non".
avant=$(md5sum <"$E2E_TMP/zone.jpg")
zonograf_click "$main" 555 289
wait_window "^Enregistrer sous" >/dev/null
sleep 0.3
keys Return
wait_window '^Confirmation$' >/dev/null
sleep 0.3
screenshot question
keys n
wait_no_window '^Confirmation$'
[ "$(md5sum <"$E2E_TMP/zone.jpg")" = "$avant" ] || fail "the file was replaced after Non"
still_running
