#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest inside a
# test desktop (X server, window manager, notification-area host, CUPS with a
# PDF queue) that scripts/with-desktop.sh starts and stops; the tests labelled
# "wayland" run before, apart, in the headless Wayland desktop of
# scripts/with-wayland.sh, then those labelled "bureau-NAME" in each desktop
# of scripts/with-bureau.sh. CTest's summary of the X run is the last output.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck disable=SC2086
install_missing $BUILD_PACKAGES $TEST_PACKAGES
# The desktops' packages (several hundred on a fresh machine) are unpacked
# while the build runs; the tests wait for them.
desktops_log=$(mktemp /tmp/desktops-install.XXXXXX)
(
    # shellcheck disable=SC2086
    install_missing $WAYLAND_PACKAGES
    # shellcheck disable=SC2086
    install_missing --no-install-recommends $GNOME_PACKAGES $PLASMA_PACKAGES $XFCE_PACKAGES
) >"$desktops_log" 2>&1 &
desktops_install=$!
build_all "$@"
if ! wait "$desktops_install"; then
    cat "$desktops_log" >&2
    echo "The test desktops' packages could not be installed." >&2
    exit 1
fi
cat "$desktops_log"
rm -f "$desktops_log"
cd "$BUILD"
status=0
bash "$ROOT/scripts/with-wayland.sh" ctest --output-on-failure -L wayland --timeout 600 || status=$?
for bureau in $BUREAUX; do
    [ -f "$ROOT/tests/bureaux/$bureau.sh" ] || continue
    bash "$ROOT/scripts/with-bureau.sh" "$bureau" ctest --output-on-failure -L "bureau-$bureau" \
        --timeout 600 || status=$?
done
bash "$ROOT/scripts/with-desktop.sh" ctest --output-on-failure -j2 --timeout 600 -LE "^(wayland|bureau-.*)$" ||
    status=$?
exit $status
