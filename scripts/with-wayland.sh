#!/usr/bin/env bash
# Runs a command inside a headless Wayland desktop started for it (sway, a
# private session bus, the screenshot portal, a tray watcher, a virtual
# pointer; tests/wayland/session.sh) and a CUPS server with a PDF queue, all
# stopped again afterwards. Installs nothing (WAYLAND_PACKAGES in common.sh).
# The command's exit status is returned.
#   bash scripts/with-wayland.sh ctest -L wayland
# Settings: WL_SIZE (1920x1080), WL_SCALE (1), WL_BG, WL_TRAY, WL_PORTAL
# (see tests/wayland/session.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../tests/wayland/session.sh
source "$ROOT/tests/wayland/session.sh"

WL_DIR=$(mktemp -d /tmp/wl-session.XXXXXX)
export WL_DIR
started=()
cleanup() {
    wl_session_stop 2>/dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WL_DIR"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY DISPLAY
eval "$(wl_session_start)"
[ -n "${WAYLAND_DISPLAY:-}" ] || exit 1

# CUPS with a PDF queue.
source "$(dirname "${BASH_SOURCE[0]}")/cups.sh"
start_cups

status=0
"$@" || status=$?
exit $status
