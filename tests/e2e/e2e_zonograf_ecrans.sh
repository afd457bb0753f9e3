#!/usr/bin/env bash
# Zonograf on the desktops users have: one screen of the usual size, an
# ultrawide one, one turned a quarter, two monitors of different sizes side
# by side on one X screen, scales of 1.5 and 2. Each configuration gets an X
# server of its own, with openbox and a notification area; the desktop's
# background is noise, every pixel known. For each:
#   - the frozen screen: each monitor shows exactly what it showed before the
#     grab, though the background changes under it (a screen left live would
#     show the new one);
#   - five quick drags of odd sizes at odd places, some beyond a monitor's
#     edge: the clipboard holds exactly those device pixels of the press's
#     monitor, kept to its edges;
#   - a press on each monitor, then Esc: the frozen screen goes;
#   - the main window, asked for with the pointer on each monitor, lies
#     wholly on that monitor;
#   - with two monitors, the second goes while the frozen screen is up: the
#     frozen screen goes (its pictures no longer show the desktop); the main
#     window on the second monitor when it goes, then when the first changes
#     size, lies wholly on the first.
# E2E_ONLY=TEXT runs the configurations whose name holds TEXT alone.
# Every check of every configuration runs; the failures are listed together.
source "$(dirname "$0")/lib.sh"
for t in Xvfb openbox trayer xrandr xrdb xdotool xprop xwininfo xclip convert compare display \
    import identify; do
    command -v "$t" >/dev/null || skip "$t missing"
done
[ -n "${ZONOGRAF:-}" ] || skip "ZONOGRAF not set"
private_bus

# name|X screen|monitors (WxH+X+Y, device pixels; none: the whole screen)|QT_SCALE_FACTOR|Xft.dpi|drags
CONFIGURATIONS=(
    "1920x1080|1920x1080||||101,51,300,200 1333,777,1131,627 1,1,2,2 1801,1001,1999,1200 957,541,1158,902"
    "2560x1080|2560x1080||||2401,51,2600,200 1333,777,1131,627 1,1,2,2 2101,1001,1999,1200 957,541,1158,902"
    "turned a quarter, 1080x1920|1080x1920||||101,51,300,200 1033,1777,931,1627 1,1,2,2 1001,1801,1199,1999 57,541,258,1902"
    "two monitors, 1920x1080 and 1280x1024|3200x1080|1920x1080+0+0 1280x1024+1920+0|||1701,501,2301,701 2101,301,2300,500 2999,1001,3100,700 1921,1,1700,200 1,1,2,2"
    "scale 1.5 (Xft.dpi 144)|1920x1080|||144|101,51,300,200 1333,777,1131,627 1,1,2,2 1801,1001,1999,1200 957,541,1158,902"
    "scale 2 (QT_SCALE_FACTOR=2)|1920x1080||2||101,51,300,200 1333,777,1131,627 1,1,2,2 1801,1001,1999,1200 957,541,1158,902"
    "two monitors at scale 1.5|3200x1080|1920x1080+0+0 1280x1024+1920+0||144|1701,501,2301,701 2101,301,2300,500 2999,1001,3100,700 1921,1,1700,200 1,1,2,2"
)

ECARTS=()
# ecart MESSAGE : a check failed; the scenario goes on.
ecart() {
    echo "  FAILED: $*"
    ECARTS+=("$CONFIG: $*")
    screenshot "$(echo "$CONFIG" | tr -c 'a-zA-Z0-9\n' '_')-${#ECARTS[@]}"
}

# ae A B : the number of pixels that differ (sizes must be equal).
ae() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# frozen_count : the frozen screen's windows shown.
frozen_count() { xdotool search --onlyvisible --name '^Form2$' 2>/dev/null | wc -l; }

# wait_frozen : waits for a frozen screen window on every monitor.
wait_frozen() {
    local end=$((SECONDS + 5))
    while (($(frozen_count) < ${#MONITORS[@]})); do
        ((SECONDS <= end)) || return 1
        sleep 0.05
    done
    sleep 0.3
}

# gone_frozen [SECONDS] : waits for the frozen screen to go.
gone_frozen() {
    local end=$((SECONDS + ${1:-3}))
    while (($(frozen_count) > 0)); do
        ((SECONDS <= end)) || return 1
        sleep 0.05
    done
}

# capture : "zonograf --capture" handed to the running program.
capture() { "$ZONOGRAF" --capture >/dev/null 2>&1 || true; }

# recover : a frozen screen left on (a failed check) goes with the program;
# a new one starts.
recover() {
    (($(frozen_count) == 0)) && kill -0 "$APP_PID" 2>/dev/null && return 0
    kill -9 "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    demarrer
}

demarrer() {
    if [ -n "$FACTEUR" ]; then
        QT_SCALE_FACTOR=$FACTEUR start "$ZONOGRAF"
    else
        start "$ZONOGRAF"
    fi
    tray_icon zonograf 10 >/dev/null
}

# monitor_of X Y : the index of the monitor holding the point.
monitor_of() {
    local i mw mh mx my
    for i in "${!MONITORS[@]}"; do
        IFS='x+' read -r mw mh mx my <<<"${MONITORS[$i]}"
        if (($1 >= mx && $1 < mx + mw && $2 >= my && $2 < my + mh)); then
            echo "$i"
            return
        fi
    done
    echo 0
}

# expected_zone X1 Y1 X2 Y2 : "WxH+X+Y" of the drag's zone: the X server
# keeps the pointer on its screen (on its last pixel at most), the zone is
# kept to the press's monitor.
expected_zone() {
    local mw mh mx my x2 y2 sw sh
    IFS='x' read -r sw sh <<<"$ECRAN"
    IFS='x+' read -r mw mh mx my <<<"${MONITORS[$(monitor_of "$1" "$2")]}"
    x2=$(($3 > sw - 1 ? sw - 1 : $3)) y2=$(($4 > sh - 1 ? sh - 1 : $4))
    x2=$((x2 < mx ? mx : (x2 > mx + mw ? mx + mw : x2)))
    y2=$((y2 < my ? my : (y2 > my + mh ? my + mh : y2)))
    echo "$(((x2 > $1 ? x2 - $1 : $1 - x2)))x$(((y2 > $2 ? y2 - $2 : $2 - y2)))+$((x2 < $1 ? x2 : $1))+$((y2 < $2 ? y2 : $2))"
}

# check_frozen : every monitor frozen, exactly as before the grab.
check_frozen() {
    capture
    wait_frozen || ecart "frozen screen on $(frozen_count) of ${#MONITORS[@]} monitors"
    # A background that a live screen would show now.
    xsetroot -solid '#ff00ff'
    sleep 0.3
    import -window root "$E2E_TMP/pendant.png"
    local m
    for m in "${MONITORS[@]}"; do
        convert "$E2E_TMP/avant.png" -crop "$m" +repage "$E2E_TMP/a.png"
        convert "$E2E_TMP/pendant.png" -crop "$m" +repage "$E2E_TMP/b.png"
        local d
        d=$(ae "$E2E_TMP/a.png" "$E2E_TMP/b.png")
        [ "$d" = 0 ] || ecart "monitor $m: the frozen screen differs from the screen in $d pixels"
    done
    display -window root "$E2E_TMP/fond.png" >/dev/null 2>&1 || true
    xdotool key Escape
    gone_frozen || ecart "Esc left the frozen screen on"
    recover
}

# check_drags : five quick drags, each through "zonograf --capture".
check_drags() {
    local drag x1 y1 x2 y2 attendu vu d
    for drag in $DRAGS; do
        IFS=, read -r x1 y1 x2 y2 <<<"$drag"
        attendu=$(expected_zone "$x1" "$y1" "$x2" "$y2")
        capture
        if ! wait_frozen; then
            ecart "drag $drag: no frozen screen on every monitor"
            recover
            continue
        fi
        xdotool mousemove "$x1" "$y1" mousedown 1 mousemove "$x2" "$y2" mouseup 1
        if ! gone_frozen 5; then
            ecart "drag $drag: the frozen screen stayed"
            recover
            continue
        fi
        sleep 0.3
        clipboard image/png >"$E2E_TMP/zone.png" 2>/dev/null || true
        vu=$(identify -format '%wx%h' "$E2E_TMP/zone.png" 2>/dev/null || echo none)
        if [ "$vu" != "${attendu%%+*}" ]; then
            ecart "drag $drag: zone of $vu, expected $attendu"
            continue
        fi
        convert "$E2E_TMP/avant.png" -crop "$attendu" +repage "$E2E_TMP/attendu.png"
        d=$(ae "$E2E_TMP/zone.png" "$E2E_TMP/attendu.png")
        [ "$d" = 0 ] || ecart "drag $drag: the zone $attendu differs from the screen in $d pixels"
    done
}

# check_escape : a press on each monitor, then Esc, leaves the frozen screen.
check_escape() {
    local m mw mh mx my
    for m in "${MONITORS[@]}"; do
        IFS='x+' read -r mw mh mx my <<<"$m"
        capture
        wait_frozen || ecart "no frozen screen on every monitor before the press on $m"
        xdotool mousemove $((mx + mw / 2 + 11)) $((my + mh / 2 + 7)) mousedown 1
        sleep 0.2
        xdotool key Escape
        gone_frozen 2 || ecart "a press on monitor $m, then Esc: the frozen screen stayed"
        xdotool mouseup 1
        recover
    done
}

# check_window : the main window, asked for with the pointer on each monitor,
# lies wholly on it.
check_window() {
    local m mw mh mx my
    for m in "${MONITORS[@]}"; do
        IFS='x+' read -r mw mh mx my <<<"$m"
        xdotool mousemove $((mx + mw / 3)) $((my + mh / 3))
        "$ZONOGRAF" >/dev/null 2>&1 || ecart "a second start failed"
        window_on "$m" "pointer on $m"
    done
}

# window_on M : fails a check unless the main window lies wholly on monitor M.
window_on() {
    local mw mh mx my main ax ay w h l r t b
    IFS='x+' read -r mw mh mx my <<<"$1"
    main=$(wait_window '^Zonograf$')
    sleep 0.5
    eval "$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: */ax=/p;
        s/^ *Absolute upper-left Y: */ay=/p; s/^ *Width: */w=/p; s/^ *Height: */h=/p')"
    IFS=', ' read -r l r t b < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.* = //')
    if ((ax - l < mx || ay - t < my || ax + w + r > mx + mw || ay + h + b > my + mh)); then
        ecart "$2: the main window's frame $((w + l + r))x$((h + t + b))+$((ax - l))+$((ay - t)) is not on $1"
    fi
}

# check_screens_change : the second monitor goes, the first turns.
check_screens_change() {
    ((${#MONITORS[@]} > 1)) || return 0
    local mw mh mx my
    capture
    wait_frozen || ecart "no frozen screen on every monitor before a monitor goes"
    xrandr --delmonitor M1 >/dev/null
    gone_frozen 3 || ecart "a monitor went: the frozen screen stayed"
    recover
    # Back, with the pointer on it.
    IFS='x+' read -r mw mh mx my <<<"${MONITORS[1]}"
    xrandr --setmonitor M1 "$mw/$((mw * 254 / 960))x$mh/$((mh * 254 / 960))+$mx+$my" none >/dev/null
    sleep 0.5
    xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
    "$ZONOGRAF" >/dev/null 2>&1 || true
    window_on "${MONITORS[1]}" "shown on the second monitor"
    xrandr --delmonitor M1 >/dev/null
    sleep 1
    window_on "${MONITORS[0]}" "the second monitor gone"
    # The first monitor changes size.
    xrandr --delmonitor M0 >/dev/null
    xrandr --setmonitor M0 1080/286x1080/286+0+0 screen >/dev/null
    sleep 1
    window_on "1080x1080+0+0" "the first monitor narrower"
}

for ligne in "${CONFIGURATIONS[@]}"; do
    IFS='|' read -r CONFIG ECRAN MONITEURS FACTEUR DPI DRAGS <<<"$ligne"
    [ -z "${E2E_ONLY:-}" ] || [[ $CONFIG == *"$E2E_ONLY"* ]] || continue
    echo "== $CONFIG"
    private_desktop "$ECRAN"
    MONITORS=()
    if [ -n "$MONITEURS" ]; then
        i=0
        for m in $MONITEURS; do
            IFS='x+' read -r mw mh mx my <<<"$m"
            # Sizes in millimetres at 96 dots per inch; the first is the
            # X screen's own output, the others have none.
            xrandr --setmonitor "M$i" "$mw/$((mw * 254 / 960))x$mh/$((mh * 254 / 960))+$mx+$my" \
                "$( ((i == 0)) && echo screen || echo none)" >/dev/null
            MONITORS+=("$m")
            i=$((i + 1))
        done
    else
        MONITORS=("$ECRAN+0+0")
    fi
    [ -z "$DPI" ] || echo "Xft.dpi: $DPI" | xrdb -merge
    convert -seed 11 -size "$ECRAN" xc:gray +noise Random -depth 8 -type TrueColor "$E2E_TMP/fond.png"
    display -window root "$E2E_TMP/fond.png" >/dev/null 2>&1 || true
    start_tray
    for _ in $(seq 50); do xdotool search --onlyvisible --class '^trayer$' >/dev/null && break; sleep 0.1; done
    demarrer
    sleep 1
    # Only the noise and the notification area.
    wait_no_window '^Zonograf$'
    import -window root "$E2E_TMP/avant.png"
    check_frozen
    check_drags
    check_escape
    check_window
    check_screens_change
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    end_private_desktop
done

if ((${#ECARTS[@]})); then
    printf '%s\n' "${ECARTS[@]}" >&2
    fail "${#ECARTS[@]} checks failed"
fi
echo "every configuration passed"
