#!/usr/bin/env bash
# Zonograf's frozen screen stays above every other window: its window says
# it is full screen, above the others and out of the taskbar and the pager;
# a window that opens while the screen is frozen (and takes the keyboard)
# stays under it, the screen still showing exactly what it showed at the
# grab; Esc still leaves the frozen screen, and the new window shows then.
source "$(dirname "$0")/lib.sh"
need_desktop import compare display convert
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
private_bus

start "$ZONOGRAF"
tray_icon zonograf >/dev/null
xdotool mousemove 600 700
sleep 0.3
import -window root "$E2E_TMP/avant.png"

"$ZONOGRAF" --capture || fail "zonograf --capture ended with status $?"
overlay=$(wait_window '^Form2$')
sleep 0.3
etat=$(xprop -id "$overlay" _NET_WM_STATE)
for a in FULLSCREEN ABOVE SKIP_TASKBAR SKIP_PAGER; do
    [[ $etat == *_NET_WM_STATE_$a* ]] || fail "the frozen screen is not $a: $etat"
done

convert -size 400x300 xc:'#ff00ff' "$E2E_TMP/nouvelle.png"
display -geometry +200+200 "$E2E_TMP/nouvelle.png" &
E2E_PIDS+=($!)
for _ in $(seq 100); do
    xdotool search --name '^ImageMagick: nouvelle' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
import -window root "$E2E_TMP/pendant.png"
d=$(compare -metric AE "$E2E_TMP/avant.png" "$E2E_TMP/pendant.png" null: 2>&1 || true)
[ "$d" = 0 ] || fail "a window opened over the frozen screen ($d pixels differ)"

xdotool key Escape
wait_no_window '^Form2$'
wait_window '^ImageMagick: nouvelle' >/dev/null
still_running
