# Shared by the end-to-end scenarios: each one starts a built program on the
# X server named by DISPLAY (with a window manager running), drives it with
# xdotool/wmctrl and checks what a user would see: window titles and states
# (xprop), the clipboard (xclip), files written and the exit status.
# A scenario sources this file, then calls the functions below; any failure
# ends it with a message and status 1. Status 77 means "skipped".
set -euo pipefail

E2E_TMP=$(mktemp -d /tmp/e2e.XXXXXX)
E2E_PIDS=()
E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
# Screenshots of failures go here (kept after the run).
E2E_SHOTS=${E2E_SHOTS:-/tmp/e2e-shots}
mkdir -p "$E2E_SHOTS"
# Every scenario gets fresh settings.
export XDG_CONFIG_HOME=$E2E_TMP/config XDG_DATA_HOME=$E2E_TMP/data XDG_CACHE_HOME=$E2E_TMP/cache
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# Servers a scenario starts for itself (X server, window manager, bus): asked
# to end, so that they remove their sockets and locks.
E2E_SERVERS=()

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    for pid in "${E2E_SERVERS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_SERVERS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

skip() { echo "SKIP: $*"; exit 77; }

fail() {
    echo "FAIL [$E2E_NAME]: $*" >&2
    screenshot "fail" || true
    # What the program wrote (a sanitizer's report among it), kept with the picture.
    cp "$E2E_TMP/app.log" "$E2E_SHOTS/$E2E_NAME-fail.log" 2>/dev/null || true
    exit 1
}

# Requirements: an X server, a window manager and the named tools.
need_desktop() {
    [ -n "${DISPLAY:-}" ] || skip "no DISPLAY"
    xdpyinfo >/dev/null 2>&1 || skip "X server $DISPLAY not answering"
    wmctrl -m >/dev/null 2>&1 || skip "no window manager on $DISPLAY"
    local t
    for t in xdotool xprop xclip wmctrl "$@"; do
        command -v "$t" >/dev/null || skip "$t missing"
    done
}

# start PROGRAM ARGS... : starts it in the background; sets APP_PID.
start() {
    [ -x "$1" ] || fail "not built: $1"
    "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
}

# wait_window TITLE_REGEX [SECONDS] : prints the id of the visible window
# whose title matches (anchor the regex for an exact title).
wait_window() {
    local re=$1 secs=${2:-5} id end=$((SECONDS + ${2:-5}))
    while ((SECONDS <= end)); do
        id=$(xdotool search --onlyvisible --name "$re" 2>/dev/null | tail -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled /$re/ within ${secs}s"
}

# wait_no_window TITLE_REGEX [SECONDS]
wait_no_window() {
    local re=$1 end=$((SECONDS + ${2:-5}))
    while ((SECONDS <= end)); do
        xdotool search --onlyvisible --name "$re" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window /$re/ still shown after ${2:-5}s"
}

# title ID : the window's title as the user sees it (_NET_WM_NAME, UTF-8).
title() {
    xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# expect_title ID TEXT
expect_title() {
    local got
    got=$(title "$1")
    [ "$got" = "$2" ] || fail "title is '$got', expected '$2'"
}

# wait_exit [SECONDS] : waits for APP_PID to end; sets APP_STATUS.
wait_exit() {
    local end=$((SECONDS + ${1:-2}))
    while kill -0 "$APP_PID" 2>/dev/null; do
        if ((SECONDS > end)); then
            fail "process $APP_PID still running after ${1:-2}s"
        fi
        # A zombie has ended: reap it.
        if [ "$(ps -o stat= -p "$APP_PID" 2>/dev/null | cut -c1)" = Z ]; then break; fi
        sleep 0.05
    done
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
}

# still_running : fails if APP_PID has ended.
still_running() { kill -0 "$APP_PID" 2>/dev/null || fail "the program has ended"; }

# activate ID : gives the window the focus through the window manager.
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; sleep 0.2; }

# keys ID KEY... : sends keys to the window after activating it.
keys() {
    local id=$1
    shift
    activate "$id"
    xdotool key --clearmodifiers --delay 30 "$@"
    sleep 0.2
}

# type_text ID TEXT
type_text() {
    activate "$1"
    xdotool type --delay 20 "$2"
    sleep 0.2
}

# click_at ID X Y [BUTTON] : clicks at window-relative coordinates.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    sleep 0.2
}

# clipboard [TARGET] : what the clipboard holds, read by another process.
clipboard() { timeout 5 xclip -selection clipboard -t "${1:-UTF8_STRING}" -o; }

# screenshot NAME : the whole screen, into E2E_SHOTS.
screenshot() {
    command -v import >/dev/null || return 0
    import -window root "$E2E_SHOTS/$E2E_NAME-$1.png" 2>/dev/null || true
}

# tray_icon CLASS [SECONDS] : prints the id of the program's notification-area
# icon (a visible window of that class, at most 64 pixels wide).
tray_icon() {
    local cls=$1 end=$((SECONDS + ${2:-5})) w WIDTH HEIGHT X Y WINDOW SCREEN
    while ((SECONDS <= end)); do
        for w in $(xdotool search --onlyvisible --class "^$cls\$" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$w")"
            if ((WIDTH <= 64)); then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no notification-area icon of class $cls within ${2:-5}s"
}

# no_tray_icon CLASS : fails while the program still has an icon.
no_tray_icon() {
    local w WIDTH HEIGHT X Y WINDOW SCREEN
    for w in $(xdotool search --onlyvisible --class "^$1\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        ((WIDTH > 64)) || fail "icon $w of class $1 still shown"
    done
}

# click_centre ID [BUTTON] : a real click in the middle of a window.
click_centre() {
    local WIDTH HEIGHT X Y WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click "${2:-1}"
    sleep 0.2
}

# skips_taskbar ID : fails unless the window asks to stay out of the taskbar.
skips_taskbar() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        fail "window $1 would show in the taskbar: $(xprop -id "$1" _NET_WM_STATE)"
}

# screen_size : prints "WIDTH HEIGHT" of the X screen.
screen_size() { xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p'; }

# zonograf_point X Y [ID] : the main window's client point of a designed
# point. The window is scaled by its screen's width against 800 pixels (less
# where it would not fit): its own width (612 as designed) tells the scale;
# without the window, the X screen's width.
zonograf_point() {
    local w=
    [ -z "${3:-}" ] || w=$(xwininfo -id "$3" 2>/dev/null | sed -n 's/^ *Width: *//p') || true
    if [ -n "$w" ]; then
        echo $((($1 * w + 306) / 612)) $((($2 * w + 306) / 612))
        return
    fi
    w=$(screen_size | cut -d' ' -f1)
    echo $((($1 * w + 400) / 800)) $((($2 * w + 400) / 800))
}

# zonograf_click ID X Y : clicks the main window at a designed point.
zonograf_click() {
    local p
    p=$(zonograf_point "$2" "$3" "$1")
    click_at "$1" ${p% *} ${p#* }
}

# Sanitizer builds: leaks of system libraries are not the programs'.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp}

# zonograf_quit_panel : a right click on Zonograf's icon, then a click on the
# quit panel, whose bottom-right corner is at the pointer: the program must
# end with status 0 and its icon go.
zonograf_quit_panel() {
    local icon px py WIDTH HEIGHT X Y WINDOW SCREEN
    icon=$(tray_icon zonograf 10)
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    px=$((X + WIDTH / 2)) py=$((Y + HEIGHT / 2))
    xdotool mousemove $px $py click 3
    wait_window '^Form2$' >/dev/null
    sleep 0.3
    screenshot panneau
    xdotool mousemove $((px - 5)) $((py - 3)) click 1
    wait_exit 5
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the quit panel"
    no_tray_icon zonograf
}

# show_pattern IMAGE : shows the image in a window of its own at +200+100 (a
# known screen content to capture); sets MX, MY to its top-left corner.
show_pattern() {
    local id WIDTH HEIGHT X Y WINDOW SCREEN
    display -geometry +200+100 "$1" &
    E2E_PIDS+=($!)
    id=$(wait_window '^ImageMagick: ')
    eval "$(xdotool getwindowgeometry --shell "$id")"
    MX=$X MY=$Y
}

# zonograf_take_zone X1 Y1 XM YM X2 Y2 : through the icon and "Capture", a
# drag from (X1, Y1) over (XM, YM) to (X2, Y2) in screen coordinates; sets
# MAIN to the main window shown with the zone.
zonograf_take_zone() {
    click_centre "$(tray_icon zonograf)" 1
    MAIN=$(wait_window '^Zonograf$')
    zonograf_click "$MAIN" 555 105
    wait_window '^Form2$' >/dev/null
    sleep 0.3
    xdotool mousemove "$1" "$2" mousedown 1 mousemove "$3" "$4" mousemove "$5" "$6" mouseup 1
    MAIN=$(wait_window '^Zonograf$')
}

# active_window : the window the window manager names active (decimal id).
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p' | xargs printf '%d\n'
}

# wait_active ID [SECONDS] : waits until the window manager names ID active.
wait_active() {
    local end=$((SECONDS + ${2:-5}))
    while ((SECONDS <= end)); do
        [ "$(active_window)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window $1 not active: _NET_ACTIVE_WINDOW names $(active_window)"
}

# wm_state ID : the window's ICCCM state as the window manager set it:
# Normal, Iconic, or nothing when the window is withdrawn (hidden).
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

# wait_wm_state ID STATE [SECONDS]
wait_wm_state() {
    local end=$((SECONDS + ${3:-5}))
    while ((SECONDS <= end)); do
        [ "$(wm_state "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "window $1 is '$(wm_state "$1")', expected '$2'"
}

# private_bus : a session bus of the scenario's own (DBUS_SESSION_BUS_ADDRESS).
private_bus() {
    command -v dbus-daemon >/dev/null || skip "dbus-daemon missing"
    cat >"$E2E_TMP/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:path=$E2E_TMP/bus</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
CONF
    dbus-daemon --config-file="$E2E_TMP/bus.conf" --nofork >/dev/null 2>&1 &
    E2E_SERVERS+=($!)
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/bus
    local _
    for _ in $(seq 50); do [ -S "$E2E_TMP/bus" ] && return 0; sleep 0.1; done
    fail "the private session bus did not start"
}

# accessibility_bus : a private session bus with the accessibility bus on it
# (at-spi2-core); programs started afterwards show their accessibility tree
# there, which accessibilite.py reads as a screen reader does.
accessibility_bus() {
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core missing"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi missing"
    private_bus
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    E2E_SERVERS=($! "${E2E_SERVERS[@]}")
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    local _
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start"
}

# a11y COMMAND ARGS... : accessibilite.py on the program APP_PID, waiting up to
# 5 s for the program to show itself on the accessibility bus.
a11y() {
    local commande=$1 status=0 _
    shift
    for _ in $(seq 50); do
        status=0
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibilite.py" "$commande" \
            "$APP_PID" "$@" 2>"$E2E_TMP/a11y.err" || status=$?
        [ "$status" = 2 ] || return "$status"
        sleep 0.1
    done
    fail "process $APP_PID not on the accessibility bus: $(cat "$E2E_TMP/a11y.err")"
}

# expect_a11y ROLE NAME : fails unless the program shows an object of that role
# and name to a screen reader.
expect_a11y() {
    a11y arbre | cut -d'|' -f2,3 | grep -qxF "$1|$2" ||
        fail "no $1 named '$2' in the accessibility tree:$(printf '\n%s' "$(a11y arbre)")"
}

# expect_a11y_well_formed : every control shown has a name, and only
# top-level windows read as windows (frames).
expect_a11y_well_formed() {
    local anonymes
    anonymes=$(a11y anonymes)
    [ -z "$anonymes" ] || fail "controls without a name:$(printf '\n%s' "$anonymes")"
    a11y arbre | awk -F'|' '$1 > 1 && ($2 == "frame" || $2 == "window") { bad = 1 } END { exit bad }' ||
        fail "a window inside a window:$(printf '\n%s' "$(a11y arbre)")"
}

# expect_focus ROLE NAME : waits until the object with the keyboard focus is
# the one of that role and name.
expect_focus() {
    local end=$((SECONDS + 3)) f=
    while ((SECONDS <= end)); do
        f=$(a11y focus) || true
        [ "$f" = "$1|$2" ] && return 0
        sleep 0.1
    done
    fail "the focus is on '$f', expected '$1|$2'"
}

# free_display FROM : prints the first X display number from FROM on that no
# server holds (neither its lock file nor its socket exists).
free_display() {
    local n=$1
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    echo "$n"
}

# private_desktop [WxH] : an X server (of that size, 1280x1024 unless given)
# and a window manager of the scenario's own, without a notification area
# (DISPLAY names it from then on).
E2E_DESKTOP=()
private_desktop() {
    local n _
    command -v Xvfb >/dev/null && command -v openbox >/dev/null || skip "Xvfb or openbox missing"
    n=$(free_display 120)
    Xvfb ":$n" -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    E2E_SERVERS+=($!)
    E2E_DESKTOP=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_SERVERS=($! "${E2E_SERVERS[@]}")
    E2E_DESKTOP=($! "${E2E_DESKTOP[@]}")
    for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "no window manager on the private display"
}

# start_tray : a notification-area host on DISPLAY (trayer, at the top right).
start_tray() {
    trayer --edge top --align right --widthtype pixel --width 100 --heighttype pixel --height 24 \
        >/dev/null 2>&1 &
    E2E_SERVERS=($! "${E2E_SERVERS[@]}")
    E2E_DESKTOP=($! "${E2E_DESKTOP[@]}")
}

# end_private_desktop : stops the private desktop (and its notification area)
# before the scenario starts another.
end_private_desktop() {
    local pid restants=()
    for pid in "${E2E_DESKTOP[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_DESKTOP[@]}"; do wait "$pid" 2>/dev/null || true; done
    for pid in "${E2E_SERVERS[@]}"; do
        [[ " ${E2E_DESKTOP[*]} " == *" $pid "* ]] || restants+=("$pid")
    done
    E2E_SERVERS=("${restants[@]}")
    E2E_DESKTOP=()
}

# wait_pdf DIR MARK : prints the first PDF written into DIR after the file
# MARK, waiting up to 20 s for the print queue (empty when none came).
wait_pdf() {
    local pdf=
    for _ in $(seq 100); do
        pdf=$(find "$1" -name '*.pdf' -newer "$2" | head -n 1)
        [ -n "$pdf" ] && break
        sleep 0.2
    done
    echo "$pdf"
}
