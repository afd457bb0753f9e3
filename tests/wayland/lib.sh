# Shared by the Wayland end-to-end scenarios (wl_*.sh beside this file): each
# one starts a built program in the headless Wayland desktop that
# scripts/with-wayland.sh starts (tests/wayland/session.sh), drives it as a user
# would (the pointer through the session's virtual pointer, the notification
# area through calls on the program's StatusNotifierItem, as a tray host makes
# them) and checks what a user would see: the compositor's windows (swaymsg),
# the clipboard (wl-paste), the screen (grim), the exit status.
# The X harness's start, wait_exit, still_running, fail and skip are reused.
# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
export QT_QPA_PLATFORM=wayland
unset DISPLAY
# Sanitizer builds: leaks of system libraries are not the programs' (whole
# stacks, so that the suppressions see which library allocated).
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0

# Requirements: the test desktop's compositor, bus, pointer and the named tools.
need_wayland() {
    [ -n "${WAYLAND_DISPLAY:-}" ] || skip "no Wayland display (run under scripts/with-wayland.sh)"
    [ -n "${WL_DIR:-}" ] && [ -p "$WL_DIR/input.fifo" ] || skip "no virtual pointer (WL_DIR)"
    local t
    for t in swaymsg busctl wl-paste grim python3 "$@"; do
        command -v "$t" >/dev/null || skip "$t missing"
    done
    swaymsg -t get_version >/dev/null 2>&1 || skip "the compositor does not answer"
}

# invisible_pointer : the programs started from now on show an invisible
# pointer over their windows, as the compositor's own is (the session's
# WL_CURSOR=vide, a theme of transparent pointers: curseurs_vides.py). The
# headless compositor has no cursor plane: it draws the pointer into every
# frame it renders, screen copies included, whatever a client asks.
invisible_pointer() {
    export XCURSOR_THEME=vide XCURSOR_SIZE=24 XCURSOR_PATH=$WL_DIR/icons
}

# screenshot NAME : the whole screen, into E2E_SHOTS.
screenshot() { grim "$E2E_SHOTS/$E2E_NAME-$1.png" 2>/dev/null || true; }

# windows : one line per window of the compositor: "x y width height title"
# (logical pixels; visible ones only).
windows() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("pid") and n.get("visible"):
        r = n["rect"]
        print(r["x"], r["y"], r["width"], r["height"], n.get("name") or "")
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

# wait_window TITLE_REGEX [SECONDS] : prints "x y width height" of the visible
# window whose title matches (anchor the regex for an exact title).
wait_window() {
    local re=$1 end=$((SECONDS + ${2:-5})) x y w h t
    while ((SECONDS <= end)); do
        while read -r x y w h t; do
            if [[ $t =~ $re ]]; then
                echo "$x $y $w $h"
                return 0
            fi
        done < <(windows)
        sleep 0.1
    done
    fail "no window titled /$re/ within ${2:-5}s"
}

# wait_no_window TITLE_REGEX [SECONDS]
wait_no_window() {
    local re=$1 end=$((SECONDS + ${2:-5}))
    local titles
    while ((SECONDS <= end)); do
        titles=$(windows | cut -d' ' -f5-)
        grep -Eq "$re" <<<"$titles" || return 0
        sleep 0.1
    done
    fail "window /$re/ still shown after ${2:-5}s"
}

# screen_size : "WIDTH HEIGHT" of the output, in logical pixels.
screen_size() {
    swaymsg -t get_outputs | /usr/bin/python3 -c '
import json, sys
r = json.load(sys.stdin)[0]["rect"]; print(r["width"], r["height"])'
}

# layout_size : "WIDTH HEIGHT" of the outputs' layout (logical pixels, from
# the origin to the right and bottom edges of the outputs), which the virtual
# pointer's positions are relative to.
layout_size() {
    swaymsg -t get_outputs | /usr/bin/python3 -c '
import json, sys
o = [x["rect"] for x in json.load(sys.stdin) if x.get("active")]
print(max(r["x"] + r["width"] for r in o), max(r["y"] + r["height"] for r in o))'
}

# screen_scale : the output's scale.
screen_scale() {
    swaymsg -t get_outputs | /usr/bin/python3 -c '
import json, sys
s = json.load(sys.stdin)[0]["scale"]; print(int(s) if s == int(s) else s)'
}

# pointer COMMAND... : drives the session's virtual pointer:
#   pointer move X Y (logical pixels), pointer press|release|click [left|right|middle]
pointer() {
    local size
    case "$1" in
    move)
        size=$(layout_size)
        echo "move $2 $3 $size" >"$WL_DIR/input.fifo"
        ;;
    *) echo "$1 ${2:-left}" >"$WL_DIR/input.fifo" ;;
    esac
    sleep 0.05
}

# drag X0 Y0 X1 Y1 [X Y]... : the left button pressed at X0 Y0, the pointer
# moved through the other points, the button released at the last.
drag() {
    pointer move "$1" "$2"
    pointer press
    shift 2
    while (($# >= 2)); do
        pointer move "$1" "$2"
        shift 2
    done
    pointer release
}

# keys KEY... : taps keys of the virtual keyboard (Return, Escape, Tab,
# BackSpace or one character) in the focused window.
keys() {
    local k
    for k in "$@"; do echo "key $k" >"$WL_DIR/input.fifo"; done
    sleep 0.2
}

# type_text TEXT : types TEXT (US layout) in the focused window.
type_text() {
    echo "type $1" >"$WL_DIR/input.fifo"
    sleep 0.3
}

# click_at X Y [BUTTON] : a click at a screen point.
click_at() {
    pointer move "$1" "$2"
    pointer click "${3:-left}"
    sleep 0.2
}

# tray_item [SECONDS] : prints the bus name of the program's StatusNotifierItem
# once the tray watcher lists it.
tray_item() {
    local end=$((SECONDS + ${1:-5})) item
    while ((SECONDS <= end)); do
        for item in $(busctl --user get-property org.kde.StatusNotifierWatcher \
            /StatusNotifierWatcher org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems \
            2>/dev/null | grep -o '"[^"]*"' | tr -d '"'); do
            if busctl --user get-property "$item" /StatusNotifierItem org.kde.StatusNotifierItem Id \
                2>/dev/null | grep -q '"zonograf"'; then
                echo "$item"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no notification-area item within ${1:-5}s"
}

# no_tray_item : fails while the program still has an item in the tray.
no_tray_item() {
    local items
    items=$(busctl --user get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null) || true
    [ "$items" = "as 0" ] || fail "items still in the tray: $items"
}

# tray_call ITEM METHOD [X Y] : what a tray host does on a click on the icon:
# Activate (left), ContextMenu (right), SecondaryActivate (middle), at X, Y.
tray_call() {
    busctl --user call "$1" /StatusNotifierItem org.kde.StatusNotifierItem "$2" ii "${3:-0}" "${4:-0}" ||
        fail "the tray item refused $2"
    sleep 0.2
}

# clipboard [TYPE] : what the clipboard holds, read by another process.
clipboard() { timeout 5 wl-paste --no-newline -t "${1:-text/plain}"; }

# zonograf_point X Y [WIDTH] : the main window's client point of a designed
# point. The window is scaled by its screen's logical width against 800
# pixels (less where it would not fit): its own width (612 as designed), when
# given, tells the scale; without it, the first output's width.
zonograf_point() {
    if [ -n "${3:-}" ]; then
        echo $((($1 * $3 + 306) / 612)) $((($2 * $3 + 306) / 612))
        return
    fi
    local w
    w=$(screen_size | cut -d' ' -f1)
    echo $((($1 * w + 400) / 800)) $((($2 * w + 400) / 800))
}

# zonograf_click "X Y W H" DX DY : clicks the main window at a designed point.
zonograf_click() {
    local x y w h p
    read -r x y w h <<<"$1"
    p=$(zonograf_point "$2" "$3" "$w")
    click_at $((x + ${p% *})) $((y + ${p#* }))
}

# zonograf_zone MAIN X1 Y1 XM YM X2 Y2 : "Capture" in the main window at
# MAIN ("X Y W H"), then a drag over the frozen screen; prints the main window
# shown again with the zone.
zonograf_zone() {
    zonograf_click "$1" 555 105
    wait_window '^Form2$' >/dev/null
    sleep 0.3
    drag "${@:2}"
    wait_no_window '^Form2$'
    wait_window '^Zonograf$'
}

# focused : "pid title" of the window that has the keyboard (nothing if none).
focused() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(n):
    if n.get("focused") and n.get("pid"):
        print(n["pid"], n.get("name") or "")
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

# wait_focused TITLE_REGEX [PID] [SECONDS] : waits until a window whose title
# matches (of that process, if given) has the keyboard.
wait_focused() {
    local re=$1 pid=${2:-} end=$((SECONDS + ${3:-5})) p t
    while ((SECONDS <= end)); do
        read -r p t < <(focused) || true
        if [[ ${t:-} =~ $re ]] && { [ -z "$pid" ] || [ "$p" = "$pid" ]; }; then
            return 0
        fi
        sleep 0.1
    done
    fail "no window /$re/ ${pid:+of process $pid }has the keyboard: $(focused)"
}

# tray_items : how many items the tray watcher lists.
tray_items() {
    busctl --user get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null | cut -d' ' -f2
}
