#!/usr/bin/env bash
# Zonograf on a Wayland desktop without a screenshot portal. On sway the
# program grabs through the compositor's screen copy, which needs no portal:
# "Capture" shows the frozen screen. Made to use the portal
# (ZONOGRAF_CAPTEUR=portail), as on a compositor without a screen copy,
# "Capture" shows the error box, and once it is closed the main window is back
# and the program goes on. The program gets a session bus of its own with a
# tray watcher and nothing else.
source "$(dirname "$0")/lib.sh"
need_wayland dbus-daemon
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"

private_bus
(/usr/bin/python3 "$(dirname "$0")/sni_watcher.py" 2>/dev/null &
    echo $! >"$E2E_TMP/watcher.pid")
E2E_PIDS+=("$(cat "$E2E_TMP/watcher.pid")")
for _ in $(seq 50); do
    busctl --user status org.kde.StatusNotifierWatcher >/dev/null 2>&1 && break
    sleep 0.1
done

# The compositor's screen copy: the frozen screen, no box; Esc leaves it.
start "$ZONOGRAF"
item=$(tray_item)
tray_call "$item" Activate 10 10
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 555 105
wait_window '^Form2$' >/dev/null
keys Escape
main=$(wait_window '^Zonograf$')
wait_no_window '^Form2$'
[ "$(windows | wc -l)" = 1 ] || fail "more than the main window: $(windows)"
kill "$APP_PID"
wait_exit 5

# Only the portal: the error box.
ZONOGRAF_CAPTEUR=portail start "$ZONOGRAF"
item=$(tray_item)
tray_call "$item" Activate 10 10
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 555 105
wait_no_window '^Form2$' 1

# The error box: a small window of the program's title, alone on the screen.
box=0
for _ in $(seq 100); do
    boxes=$(windows)
    read -r _ _ bw _ title <<<"$boxes"
    if [ "$(wc -l <<<"$boxes")" = 1 ] && [ "$title" = Zonograf ] && ((bw < 700)); then
        box=1
        break
    fi
    sleep 0.1
done
((box)) || fail "no error box alone on the screen: $boxes"
screenshot boite
swaymsg -q '[title="^Zonograf$"] kill'

# The main window is back; the program goes on.
sleep 0.5
main=$(wait_window '^Zonograf$')
read -r _ _ mw _ <<<"$main"
((mw > 700)) || fail "the main window is not back: $(windows)"
still_running
