#!/usr/bin/python3
"""What the Plasma adapter asks of KWin (tests/bureaux/plasma.sh).

    photo FILE.png      the whole desktop in device pixels, without the
                        pointer (KWin's org.kde.KWin.ScreenShot2, which KWin
                        grants this interpreter's copy through its desktop
                        entry)
    fenetres LOG        "x y width height title" a visible window, the
                        client area in logical pixels (a KWin script, whose
                        print() lands in KWin's log LOG)
    details LOG         the same windows as "key=value ..." lines (pid,
                        skipTaskbar, desktopFileName, keepAbove, active,
                        screen, transient, type, caption last)
    pointeur LOG        "x y": where the pointer is (logical pixels)
    ecrans              "name x y width height scale" an output
    menu SERVICE PATH   the entries of an exported menu (com.canonical.dbusmenu),
                        "id label" a line, as a notification area shows them
    choisir SERVICE PATH LABEL   the entry of that label clicked
    sonde               succeeds once KWin lets this process take a screenshot

Run with the session's bus and display in the environment.
"""
import os
import re
import struct
import subprocess
import sys
import time
import uuid
import zlib

import dbus

SCREENSHOT = "org.kde.KWin.ScreenShot2"


def bus():
    return dbus.SessionBus()


def lire_tout(fd):
    chunks = []
    while True:
        chunk = os.read(fd, 1 << 20)
        if not chunk:
            return b"".join(chunks)
        chunks.append(chunk)


def ecrire_png(path, width, height, stride, data):
    """ARGB32 in memory order B, G, R, A, as RGB PNG (no alpha: a screen is
    opaque), stored without compression: written and read at once."""
    view = memoryview(data)
    rows = []
    for y in range(height):
        line = view[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(b"\0")
        rows.append(rgb)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 0)))
        f.write(chunk(b"IEND", b""))


def photo(path):
    kwin = bus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    r, w = os.pipe()
    try:
        # Answered once the picture is taken; its pixels follow in the pipe.
        res = kwin.CaptureWorkspace({"include-cursor": False, "native-resolution": True},
                                    dbus.types.UnixFd(w), dbus_interface=SCREENSHOT)
    finally:
        os.close(w)
    data = lire_tout(r)
    os.close(r)
    width, height, stride = int(res["width"]), int(res["height"]), int(res["stride"])
    # QImage formats 4, 5, 6: RGB32, ARGB32, ARGB32 premultiplied (opaque here).
    if res.get("type", "raw") != "raw" or int(res["format"]) not in (4, 5, 6):
        sys.exit("photo: unexpected picture %s" % dict(res))
    if len(data) < stride * height:
        sys.exit("photo: %d bytes for %dx%d" % (len(data), width, height))
    ecrire_png(path, width, height, stride, data)


def sonde():
    kwin = bus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    r, w = os.pipe()
    try:
        kwin.CaptureArea(0, 0, 1, 1, {}, dbus.types.UnixFd(w), dbus_interface=SCREENSHOT)
    except dbus.DBusException as e:
        sys.exit(e.get_dbus_message())
    finally:
        os.close(w)
    lire_tout(r)
    os.close(r)


def script(log, body):
    """Runs a KWin script; returns the lines it printed (print() goes to KWin's log)."""
    mark = "zpl-" + uuid.uuid4().hex[:12]
    path = "/tmp/%s.js" % mark
    with open(path, "w") as f:
        f.write("function sortie(t) { print('%s ' + t); }\n" % mark)
        f.write(body)
        f.write("\nprint('%s-fin');\n" % mark)
    scripting = dbus.Interface(bus().get_object("org.kde.KWin", "/Scripting"),
                               "org.kde.kwin.Scripting")
    try:
        scripting.loadScript(path, mark, signature="ss")
        scripting.start()
        lines = []
        end = time.monotonic() + 10
        while time.monotonic() < end:
            with open(log, errors="replace") as f:
                text = f.read()
            if "%s-fin" % mark in text:
                prefix = "js: %s " % mark
                lines = [l[len(prefix):] for l in text.splitlines() if l.startswith(prefix)]
                return lines
            time.sleep(0.05)
        sys.exit("KWin did not run the script (see %s)" % log)
    finally:
        scripting.unloadScript(mark)
        os.unlink(path)


# A window as the user sees it: not the desktop, the panel, tooltips or
# notifications; not minimised nor hidden.
WINDOWS_JS = r"""
var cs = workspace.clientList();
for (var i = 0; i < cs.length; i++) {
    var c = cs[i];
    if (c.desktopWindow || c.dock || c.tooltip || c.notification || c.criticalNotification
        || c.onScreenDisplay || c.appletPopup || c.minimized || c.hidden || c.deleted)
        continue;
    var f = c.frameGeometry, b = c.bufferGeometry;
    sortie([Math.round(f.x), Math.round(f.y), Math.round(f.width), Math.round(f.height),
            Math.round(b.x), Math.round(b.y), Math.round(b.width), Math.round(b.height),
            c.pid, c.skipTaskbar, c.desktopFileName || "-", c.keepAbove, c.active, c.screen,
            c.transient, c.windowType, c.noBorder].join(" ") + " " + c.caption);
}
"""


def fenetres_x11():
    """{title: [(x, y, w, h)]} of Xwayland's client windows (absolute)."""
    found = {}
    try:
        out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                             timeout=10).stdout
    except (OSError, subprocess.SubprocessError):
        return found
    pattern = re.compile(r'^\s*0x[0-9a-f]+ "(.*)": .* (\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$')
    for line in out.splitlines():
        m = pattern.match(line)
        if m:
            title, w, h, x, y = m.group(1), *map(int, m.groups()[1:])
            found.setdefault(title, []).append((x, y, w, h))
    return found


def lire_fenetres(log):
    x11 = None
    result = []
    for line in script(log, WINDOWS_JS):
        words = line.split(" ", 17)
        if len(words) < 17:
            continue
        frame = tuple(map(int, words[0:4]))
        buffer = tuple(map(int, words[4:8]))
        title = words[17] if len(words) > 17 else ""
        client = buffer
        # A Wayland window's buffer is its client area inside KWin's frame;
        # an X11 window's buffer is the whole frame: its client area is the
        # largest X window of that title inside it (a dialog of the same
        # title may lie over it).
        if buffer == frame and words[16] == "false":
            if x11 is None:
                x11 = fenetres_x11()
            # KWin's caption: the X window's title, with " <2>" when another
            # window has the same.
            dedans = [g for g in x11.get(re.sub(" <[0-9]+>\u200e?$", "", title), [])
                      if frame[0] <= g[0] and frame[1] <= g[1]
                      and g[0] + g[2] <= frame[0] + frame[2] and g[1] + g[3] <= frame[1] + frame[3]]
            if dedans:
                client = max(dedans, key=lambda g: g[2] * g[3])
        details = dict(zip(["pid", "skipTaskbar", "desktopFileName", "keepAbove", "active",
                            "screen", "transient", "type", "noBorder"], words[8:17]))
        result.append((client, details, title))
    return result


def fenetres(log):
    for (x, y, w, h), _, title in lire_fenetres(log):
        print(x, y, w, h, title)


def details(log):
    for (x, y, w, h), d, title in lire_fenetres(log):
        print(" ".join("%s=%s" % kv for kv in d.items()), "geometry=%d,%d,%dx%d" % (x, y, w, h),
              "caption=" + title)


def pointeur(log):
    lines = script(log, "sortie(workspace.cursorPos.x + ' ' + workspace.cursorPos.y);")
    print(lines[0] if lines else "0 0")


def ecrans():
    info = str(dbus.Interface(bus().get_object("org.kde.KWin", "/KWin"), "org.kde.KWin")
               .supportInformation())
    # "Name: Virtual-0", then "Geometry: 0,0,1920x1080", "Scale: 1" for each output.
    name = geometry = None
    for line in info.splitlines():
        line = line.strip()
        if line.startswith("Name: "):
            name, geometry = line[6:], None
        elif line.startswith("Geometry: ") and name:
            geometry = line[10:]
        elif line.startswith("Scale: ") and name and geometry:
            x, y, size = geometry.split(",")
            w, h = size.split("x")
            scale = float(line[7:])
            print(name, x, y, w, h, int(scale) if scale == int(scale) else scale)
            name = geometry = None


def entrees(service, path):
    menu = dbus.Interface(bus().get_object(service, path), "com.canonical.dbusmenu")
    menu.AboutToShow(0)
    _, layout = menu.GetLayout(0, -1, ["label", "visible", "enabled", "type"])
    found = []

    def walk(node):
        ident, props, children = node
        if props.get("type", "standard") != "separator" and props.get("visible", True):
            label = str(props.get("label", "")).replace("_", "")
            if label:
                found.append((int(ident), label, bool(props.get("enabled", True))))
        for child in children:
            walk(child)

    walk(layout)
    return menu, found


def menu(service, path):
    for ident, label, enabled in entrees(service, path)[1]:
        print(ident, label if enabled else label + " (inactive)")


def choisir(service, path, label):
    menu_, found = entrees(service, path)
    for ident, text, enabled in found:
        if text == label and enabled:
            menu_.Event(ident, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
            return
    sys.exit("no active entry %r in the menu: %s" % (label, [t for _, t, _ in found]))


def main():
    commands = {"photo": (photo, 1), "fenetres": (fenetres, 1), "details": (details, 1),
                "pointeur": (pointeur, 1), "ecrans": (ecrans, 0), "menu": (menu, 2),
                "choisir": (choisir, 3), "sonde": (sonde, 0)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands \
            or len(sys.argv) != commands[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    commands[sys.argv[1]][0](*sys.argv[2:])


if __name__ == "__main__":
    main()
