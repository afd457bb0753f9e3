#!/usr/bin/env bash
# A day of captures through the real program: N captures (50 by default),
# each one the road of a user (the icon's left click, "Capture", a drag, the
# zone in the main window, "Fermer"), with the program's memory idle at
# start and after captures 1, 10 and N (overlay hidden, main window hidden by
# "Fermer", one second later), and the time from the click on "Capture" to the
# frozen screen on show, each time.
#   SCREEN_SIZE=1920x1080 bash scripts/with-desktop.sh bash bench/zonograf_journee.sh build/zonograf/zonograf
#   SCREEN_SIZE=3840x2160 bash scripts/with-desktop.sh bash bench/zonograf_journee.sh build/zonograf/zonograf
# Two monitors (1920 × 1080 and 1280 × 1024 side by side on one X screen):
#   SCREEN_SIZE=3200x1080 bash scripts/with-desktop.sh bash -c 'xrandr --setmonitor A \
#       1920/508x1080/286+0+0 screen; xrandr --setmonitor B 1280/338x1024/271+1920+0 none; \
#       bash bench/zonograf_journee.sh build/zonograf/zonograf'
#   flock /tmp/wayland.lock bash scripts/with-wayland.sh bash bench/zonograf_journee.sh build/zonograf/zonograf
# On Wayland ZONOGRAF_CAPTEUR=portail (in the environment) measures the
# portal's grab instead of the compositor's screen copy, and ECRANS=2 adds a
# second output (1280 × 720 at scale 2, right of the first) before the
# program starts:
#   flock /tmp/wayland.lock bash scripts/with-wayland.sh env ECRANS=2 bash bench/zonograf_journee.sh build/zonograf/zonograf
#
# Memory from /proc/PID/smaps_rollup: resident (Rss) and proportional (Pss,
# shared pages divided among the processes that map them). The time is seen
# from outside, polled every 2 ms: on X11 until the overlay's window is
# mapped (Qt paints it at once on its first expose); on Wayland until the
# compositor lists it, which it does once the first painted buffer is
# committed. It holds the program's 200 ms pause before the grab; the second
# figure is without it.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${WL_DIR:-}" ]; then
    PLATEFORME=wayland
    source "$(dirname "$0")/../tests/wayland/lib.sh"
    need_wayland
else
    PLATEFORME=x11
    source "$(dirname "$0")/../tests/e2e/lib.sh"
    need_desktop
fi
ZONOGRAF=${1:-${ZONOGRAF:-}}
N=${2:-50}
[ -n "$ZONOGRAF" ] || skip "usage: $0 path/to/zonograf [captures]"
PAUSE_MS=200

# memoire : "Rss Pss" of the program in kB.
memoire() { awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {print r, p}' "/proc/$APP_PID/smaps_rollup"; }

# maintenant : microseconds since the epoch, without a new process.
maintenant() { echo "${EPOCHREALTIME/[.,]/}"; }

# attendre_peu : 2 ms without a new process.
attendre_peu() { read -r -t 0.002 <> <(:) || true; }

if [ $PLATEFORME = wayland ]; then
    if [ "${ECRANS:-1}" = 2 ]; then
        read -r W H <<<"$(screen_size)"
        swaymsg -q create_output
        swaymsg -q output HEADLESS-2 resolution 1280x720 position "$W" 0 scale 2
        sleep 0.5
    fi
    read -r W H <<<"$(screen_size)"
    ouvrir() {
        tray_call "$ITEM" Activate 1 1
        MAIN=$(wait_window '^Zonograf$')
    }
    # Every output's window of the frozen screen listed.
    overlay_montre() {
        (($(swaymsg -t get_tree | grep -Ec '"name": ?"Form2"') >= ${ECRANS:-1}))
    }
    cliquer() { zonograf_click "$MAIN" "$1" "$2"; }
    viser() {
        local x y w h p
        read -r x y w h <<<"$MAIN"
        p=$(zonograf_point "$1" "$2" "$w")
        pointer move $((x + ${p% *})) $((y + ${p#* }))
    }
    presser() {
        echo "press left" >"$WL_DIR/input.fifo"
        echo "release left" >"$WL_DIR/input.fifo"
    }
    tirer() {
        pointer move "$1" "$2"
        pointer press
        pointer move "$3" "$4"
        pointer move "$5" "$6"
        pointer release
    }
else
    read -r W H <<<"$(screen_size)"
    ouvrir() {
        click_centre "$ICON" 1
        MAIN=$(wait_window '^Zonograf$')
    }
    overlay_montre() { xdotool search --onlyvisible --name '^Form2$' >/dev/null 2>&1; }
    cliquer() { zonograf_click "$MAIN" "$1" "$2"; }
    viser() {
        local p
        p=$(zonograf_point "$1" "$2" "$MAIN")
        xdotool mousemove --window "$MAIN" ${p% *} ${p#* }
    }
    presser() { xdotool click 1; }
    tirer() { xdotool mousemove "$1" "$2" mousedown 1 mousemove "$3" "$4" mousemove "$5" "$6" mouseup 1; }
fi

start "$ZONOGRAF"
if [ $PLATEFORME = wayland ]; then ITEM=$(tray_item 10); else ICON=$(tray_icon zonograf 10); fi
sleep 2
read -r rss0 pss0 <<<"$(memoire)"
echo "zonograf on $PLATEFORME ${W}x$H (${ECRANS:-1} screen(s)), grabber ${ZONOGRAF_CAPTEUR:-chosen by the program}"
printf '%-22s %10s %10s\n' "memory (kB)" Rss Pss
printf '%-22s %10s %10s\n' "idle at start" "$rss0" "$pss0"

temps=()
for i in $(seq "$N"); do
    ouvrir
    viser 555 105
    sleep 0.1
    t0=$(maintenant)
    presser
    fin=$((SECONDS + 10))
    until overlay_montre; do
        ((SECONDS <= fin)) || fail "no overlay 10 s after Capture ($i)"
        attendre_peu
    done
    t1=$(maintenant)
    temps+=($(((t1 - t0) / 1000)))
    sleep 0.2
    # A zone of a quarter of the screen, different each time.
    d=$((i % 7))
    tirer $((100 + d)) $((100 + d)) $((W / 3)) $((H / 3)) $((W / 2 + d)) $((H / 2 + d))
    MAIN=$(wait_window '^Zonograf$')
    wait_no_window '^Form2$'
    cliquer 555 330
    wait_no_window '^Zonograf$'
    if [ "$i" = 1 ] || [ "$i" = 10 ] || [ "$i" = "$N" ]; then
        sleep 1
        read -r rss pss <<<"$(memoire)"
        printf '%-22s %10s %10s\n' "after $i captures" "$rss" "$pss"
        [ "$i" = 1 ] && rss1=$rss
    fi
done
still_running
zone=$(((W / 2 - 100) * (H / 2 - 100) * 4 / 1024))
echo "after $N captures: $(((rss - rss1) / 1024)) MB more than after the first," \
    "$(((rss - rss0) / 1024)) MB more than idle (the last zone itself: $zone kB)"
printf '%s\n' "${temps[@]}" | sort -n | awk -v p=$PAUSE_MS '
    { t[NR] = $1; s += $1 }
    END {
        printf "Capture -> overlay shown (ms, %d captures): median %d, min %d, max %d, mean %.0f\n",
            NR, t[int((NR + 1) / 2)], t[1], t[NR], s / NR
        printf "   without the %d ms pause: median %d, min %d, max %d\n",
            p, t[int((NR + 1) / 2)] - p, t[1] - p, t[NR] - p
    }'
echo "each (ms): ${temps[*]}"
kill "$APP_PID"
wait_exit 5
