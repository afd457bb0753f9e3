#!/usr/bin/env bash
# Both programs installed into a staging folder as a package would install
# them, then started from there: each finds what it needs outside the build
# tree (Qt's French translation: the save prompt answers to Alt+N for "&Non";
# the button glyphs) and ends through its own way out.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop
[ -n "${BUILD_DIR:-}" ] || skip "BUILD_DIR not set"
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

stage=$E2E_TMP/stage
DESTDIR=$stage cmake --install "$BUILD_DIR" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$E2E_TMP/install.log")"
for f in bin/sigillum bin/zonograf \
    share/applications/fr.ostralune.Sigillum.desktop \
    share/applications/fr.ostralune.Zonograf.desktop \
    share/metainfo/fr.ostralune.Sigillum.metainfo.xml \
    share/metainfo/fr.ostralune.Zonograf.metainfo.xml \
    share/icons/hicolor/48x48/apps/fr.ostralune.Sigillum.png \
    share/icons/hicolor/256x256/apps/fr.ostralune.Zonograf.png \
    share/doc/sigillum-zonograf/examples/fr.ostralune.Zonograf.desktop \
    share/doc/sigillum-zonograf/copyright share/man/man1/sigillum.1.gz share/man/man1/zonograf.1.gz; do
    [ -s "$stage/usr/$f" ] || fail "not installed: $f"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$stage"/usr/share/applications/*.desktop ||
        fail "installed desktop entries are not valid"
fi
# Plasma grants its screenshot interface to the entry whose Exec is the
# program's own path, in full.
grep -qx 'Exec=/usr/bin/zonograf' "$stage/usr/share/applications/fr.ostralune.Zonograf.desktop" ||
    fail "the installed entry does not start /usr/bin/zonograf"
# Nothing points back into the build tree.
if readelf -d "$stage/usr/bin/sigillum" "$stage/usr/bin/zonograf" | grep -q -E 'RPATH|RUNPATH'; then
    fail "an installed binary keeps a run path"
fi

# Sigillum: text typed, the close box, "&Non" through its French accelerator.
SIGILLUM=$stage/usr/bin/sigillum
sigillum_start
type_text "$MAIN" "Installé"
wmctrl -i -c "$MAIN"
save_prompt_answer alt+n
wait_exit 3
[ "$APP_STATUS" = 0 ] || fail "installed sigillum ended with status $APP_STATUS"

# Zonograf: its icon in the notification area, the quit panel, the end.
start "$stage/usr/bin/zonograf"
zonograf_quit_panel
