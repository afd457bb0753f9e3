#!/usr/bin/env bash
# Zonograf's command line works without any display: --help and --version on
# the standard output with status 0 (1 when they cannot be written), an unknown option or an argument in
# French on the standard error with status 2. The desktop entry the build
# makes names the installed binary in full (Plasma finds a program's entry by
# its executable), asks for Plasma's screenshot interface, and its action
# "Capturer une zone" runs that binary with --capture.
source "$(dirname "$0")/lib.sh"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
[ -x "$ZONOGRAF" ] || fail "not built: $ZONOGRAF"
sans_ecran=(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS)

# run ARGS... : sets STATUS, OUT and ERR.
run() {
    STATUS=0
    "${sans_ecran[@]}" "$ZONOGRAF" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
    OUT=$(cat "$E2E_TMP/out") ERR=$(cat "$E2E_TMP/err")
}

run --help
[ "$STATUS" = 0 ] || fail "--help: status $STATUS"
[ -z "$ERR" ] || fail "--help wrote on the standard error: $ERR"
grep -q "^Utilisation : .*zonograf \[options\]$" <<<"$OUT" || fail "--help: $OUT"
grep -q -- "--capture *Commencer une capture" <<<"$OUT" || fail "--help without --capture: $OUT"
grep -q "Afficher cette aide." <<<"$OUT" || fail "--help not in French: $OUT"

for v in --version -v; do
    run "$v"
    [ "$STATUS" = 0 ] && [ "$OUT" = "zonograf 1.0" ] && [ -z "$ERR" ] ||
        fail "$v: status $STATUS, '$OUT', '$ERR'"
done

# Help and version that cannot be written whole (a full disk) say so: status 1.
for v in --help --version; do
    STATUS=0
    "${sans_ecran[@]}" "$ZONOGRAF" "$v" >/dev/full 2>"$E2E_TMP/err" || STATUS=$?
    [ "$STATUS" = 1 ] && grep -q "^zonograf : Impossible d'écrire sur la sortie standard : plus de place sur le disque$" \
        "$E2E_TMP/err" || fail "$v into a full device: status $STATUS, '$(cat "$E2E_TMP/err")'"
done

run --capturer
[ "$STATUS" = 2 ] && [ -z "$OUT" ] || fail "unknown option: status $STATUS, '$OUT'"
attendu=$(printf '%s\n%s' 'zonograf : Option inconnue « --capturer ».' \
    "Essayez « zonograf --help » pour plus d'informations.")
[ "$ERR" = "$attendu" ] || fail "unknown option: '$ERR'"

run image.png
[ "$STATUS" = 2 ] || fail "an argument: status $STATUS"
grep -q "^zonograf : Argument inattendu « image.png »." <<<"$ERR" || fail "an argument: '$ERR'"

[ -n "${BUILD_DIR:-}" ] || skip "BUILD_DIR not set"
entree=$BUILD_DIR/packaging/fr.ostralune.Zonograf.desktop
[ -f "$entree" ] || fail "no desktop entry built: $entree"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entree" >/dev/null || fail "the desktop entry is not valid"
fi
action=$(sed -n '/^Actions=/s/^Actions=\([^;]*\);.*/\1/p' "$entree")
sed -n "/^\[Desktop Action $action\]/,/^\[/p" "$entree" | grep -qx 'Name=Capturer une zone' ||
    fail "no action \"Capturer une zone\" in the desktop entry"
exec=$(sed -n '0,/^Exec=/s/^Exec=//p' "$entree")
[[ $exec == /*/zonograf ]] || fail "the entry runs '$exec', not the installed binary named in full"
sed -n "/^\[Desktop Action $action\]/,/^\[/p" "$entree" | grep -qxF "Exec=$exec --capture" ||
    fail "the action does not run $exec --capture"
grep -qx 'X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2' "$entree" ||
    fail "the entry does not ask for Plasma's screenshot interface"
