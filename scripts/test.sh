#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest inside a
# test desktop (X server, window manager, notification-area host, CUPS with a
# PDF queue) that scripts/with-desktop.sh starts and stops. CTest's summary is
# the last output.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck disable=SC2086
install_missing $BUILD_PACKAGES $TEST_PACKAGES
build_all "$@"
cd "$BUILD"
exec bash "$ROOT/scripts/with-desktop.sh" ctest --output-on-failure -j2 --timeout 600
