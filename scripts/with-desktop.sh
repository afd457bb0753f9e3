#!/usr/bin/env bash
# Runs a command inside a test desktop started for it: an X server, a window
# manager, a notification-area host and a CUPS server with a PDF queue, all
# stopped again afterwards. The command's exit status is returned.
#   bash scripts/with-desktop.sh ctest -L e2e
set -euo pipefail
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/runtime.XXXXXX)}
# A session of its own: the programs started here never reach those of the
# caller's session through its bus (scenarios that need one start their own).
unset DBUS_SESSION_BUS_ADDRESS
chmod 700 "$XDG_RUNTIME_DIR"

# X server on the first free display from :77.
n=77
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 ${SCREEN_SIZE:-1280x1024}x24 -nolisten tcp -noreset >/dev/null 2>&1 &
started+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A real window manager: the end-to-end tests need its stacking, focus and
# close box (WM_DELETE_WINDOW) as a user's desktop has them.
openbox --sm-disable >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

trayer --edge top --align right --widthtype pixel --width 100 --heighttype pixel --height 24 \
    >/dev/null 2>&1 &
started+=($!)

# CUPS with a PDF queue.
source "$(dirname "${BASH_SOURCE[0]}")/cups.sh"
start_cups

status=0
"$@" || status=$?
exit $status
