#!/usr/bin/env bash
# Runs a command inside a desktop started for it, stopped again afterwards:
#   bash scripts/with-bureau.sh gnome|plasma|xfce COMMAND...
# The desktop's adapter (tests/bureaux/NAME.sh) starts it (bureau_demarrer),
# exports what its clients need (BUREAU_DIR among it) and stops it
# (bureau_arreter). A CUPS server with a PDF queue runs beside it. Installs
# nothing (the desktops' packages are listed in scripts/common.sh). The
# command's exit status is returned.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUREAU=$1
shift
export BUREAU
BUREAU_DIR=$(mktemp -d "/tmp/bureau-$BUREAU.XXXXXX")
export BUREAU_DIR
# shellcheck source=/dev/null
source "$ROOT/tests/bureaux/$BUREAU.sh"
started=()
cleanup() {
    bureau_arreter 2>/dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$BUREAU_DIR"
}
trap cleanup EXIT
bureau_demarrer

# CUPS with a PDF queue.
source "$ROOT/scripts/cups.sh"
start_cups

status=0
"$@" || status=$?
exit $status
