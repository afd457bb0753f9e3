#!/usr/bin/env bash
# Resident memory of zonograf: idle in the notification area after start, and
# once the overlay is hidden after one capture. Run it on a test desktop:
#   SCREEN_SIZE=3840x2160 bash scripts/with-desktop.sh bash bench/zonograf_memoire.sh build/zonograf/zonograf
source "$(dirname "$0")/../tests/e2e/lib.sh"
need_desktop
ZONOGRAF=${1:-${ZONOGRAF:-}}
[ -n "$ZONOGRAF" ] || skip "usage: $0 path/to/zonograf"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$APP_PID/status"; }
# Of which private memory (the rest is mostly shared library pages).
anon() { awk '/^RssAnon/ {print $2}' "/proc/$APP_PID/status"; }

start "$ZONOGRAF"
icon=$(tray_icon zonograf)
sleep 2
repos=$(rss) reposAnon=$(anon)
click_centre "$icon" 1
main=$(wait_window '^Zonograf$')
zonograf_click "$main" 555 105
wait_window '^Form2$' >/dev/null
sleep 0.5
read -r W H < <(screen_size)
xdotool mousemove 100 100 mousedown 1 mousemove $((W / 3)) $((H / 3)) mousemove $((W / 2)) $((H / 2)) mouseup 1
wait_window '^Zonograf$' >/dev/null
wait_no_window '^Form2$'
sleep 2
apres=$(rss) apresAnon=$(anon)
echo "screen ${W}x${H}: idle $((repos / 1024)) MB ($repos kB), after one capture $((apres / 1024)) MB ($apres kB), difference $(((apres - repos) / 1024)) MB; private memory $reposAnon kB, then $apresAnon kB"
