#!/usr/bin/env bash
# bureaux: plasma
# Sigillum on Plasma's Wayland is known to the desktop by its desktop entry
# (the window's application id names it: its icon and name in the title bar
# and the taskbar), and is listed in the taskbar as a program of its own.
source "$(dirname "$0")/lib.sh"
[ -n "${SIGILLUM:-}" ] || skip "SIGILLUM not set"

bureau_lancer wayland "$SIGILLUM"
attendre_fenetre '^Sigillum$' 20 >/dev/null
ligne=$(plasma_details | grep -F ' caption=Sigillum' | head -n 1)
for attendu in desktopFileName=fr.ostralune.Sigillum skipTaskbar=false; do
    [[ " $ligne " == *" $attendu "* ]] || fail "the window is not $attendu: $ligne"
done
still_running
kill "$APP_PID"
wait_exit 5
