#!/usr/bin/python3
"""A pointer and a keyboard on a GNOME (mutter) desktop, without a client.

Through org.gnome.Mutter.RemoteDesktop, joined to an
org.gnome.Mutter.ScreenCast session that records every monitor (absolute
pointer motion is given relative to a recorded monitor). Reads commands, one
a line, from the FIFO named as the first argument, and writes one line for
each on standard output once it is done: "fait COMMAND" or
"erreur COMMAND: WHY". "pret" once the devices exist.

    move X Y            absolute, desktop logical coordinates
    down|up|click [B]   B: left (default), right, middle
    key NAME...         each pressed and released (a keysym name or one character)
    keydown NAME / keyup NAME
    type TEXT           one key a character
"""
import os
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"


def dire(*mots):
    print(*mots, flush=True)


def moniteurs():
    """Each logical monitor: connector, x, y, width, height (logical)."""
    dc = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig",
                                       "/org/gnome/Mutter/DisplayConfig"),
                        "org.gnome.Mutter.DisplayConfig")
    _, physiques, logiques, _ = dc.GetCurrentState()
    liste = []
    for lm in logiques:
        x, y, echelle = int(lm[0]), int(lm[1]), float(lm[2])
        connecteur = str(lm[5][0][0])
        for m in physiques:
            if str(m[0][0]) != connecteur:
                continue
            for mode in m[1]:
                if mode[6].get("is-current"):
                    w, h = int(mode[1]), int(mode[2])
                    if int(lm[3]) % 2:  # turned a quarter
                        w, h = h, w
                    liste.append((connecteur, x, y, round(w / echelle), round(h / echelle)))
    return liste


MONITEURS = moniteurs()
chemin = dbus.Interface(bus.get_object(RD, "/org/gnome/Mutter/RemoteDesktop"),
                        RD).CreateSession()
session_id = bus.get_object(RD, chemin).Get(RD + ".Session", "SessionId",
                                            dbus_interface="org.freedesktop.DBus.Properties")
flux = {}
capture = dbus.Interface(bus.get_object(SC, "/org/gnome/Mutter/ScreenCast"), SC).CreateSession(
    {"remote-desktop-session-id": session_id})
session_capture = dbus.Interface(bus.get_object(SC, capture), SC + ".Session")
for m in MONITEURS:
    flux[m[0]] = str(session_capture.RecordMonitor(m[0], {"cursor-mode": dbus.UInt32(0)}))
dbus.Interface(bus.get_object(RD, chemin), RD + ".Session").Start()


def appel(methode, signature, *args):
    # From inside the GLib loop only blocking calls with explicit signatures
    # come back.
    return bus.call_blocking(RD, chemin, RD + ".Session", methode, signature, args, timeout=5)


BOUTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}  # linux/input-event-codes.h
NOMS = {"Escape": 0xff1b, "Return": 0xff0d, "Tab": 0xff09, "BackSpace": 0xff08,
        "Delete": 0xffff, "Home": 0xff50, "End": 0xff57, "Left": 0xff51, "Up": 0xff52,
        "Right": 0xff53, "Down": 0xff54, "Shift_L": 0xffe1, "Control_L": 0xffe3,
        "Alt_L": 0xffe9, "Super_L": 0xffeb, "space": 0x20, "F1": 0xffbe, "F4": 0xffc1,
        "F10": 0xffc7, "Print": 0xff61}


def keysym(nom):
    if nom in NOMS:
        return NOMS[nom]
    if nom.startswith("0x"):
        return int(nom, 16)
    if len(nom) != 1:
        raise ValueError("unknown key " + nom)
    c = ord(nom)
    return c if c < 0x100 else 0x01000000 + c


def touche(k, appui):
    appel("NotifyKeyboardKeysym", "ub", k, appui)


def executer(ligne):
    mots = ligne.split(" ", 1)
    cmd, arg = mots[0], (mots[1] if len(mots) > 1 else "")
    if cmd == "move":
        x, y = [float(v) for v in arg.split()]
        for nom, mx, my, mw, mh in MONITEURS:
            if mx <= x < mx + mw and my <= y < my + mh:
                appel("NotifyPointerMotionAbsolute", "sdd", flux[nom], x - mx, y - my)
                return
        raise ValueError("outside every monitor")
    if cmd in ("down", "up", "click"):
        b = BOUTONS[arg or "left"]
        if cmd in ("down", "click"):
            appel("NotifyPointerButton", "ib", b, True)
        if cmd in ("up", "click"):
            appel("NotifyPointerButton", "ib", b, False)
    elif cmd == "key":
        for nom in arg.split():
            touche(keysym(nom), True)
            touche(keysym(nom), False)
    elif cmd in ("keydown", "keyup"):
        touche(keysym(arg), cmd == "keydown")
    elif cmd == "type":
        for c in arg:
            touche(keysym(c), True)
            touche(keysym(c), False)
    else:
        raise ValueError("unknown command")


reste = b""


def lisible(fd):
    global reste
    reste += os.read(fd, 65536)
    while b"\n" in reste:
        ligne, reste = reste.split(b"\n", 1)
        ligne = ligne.decode().strip()
        if not ligne:
            continue
        try:
            executer(ligne)
            dire("fait", ligne)
        except Exception as e:  # told to the harness, which fails the test
            dire("erreur", ligne + ":", e)
    return True


fd = os.open(sys.argv[1], os.O_RDWR | os.O_NONBLOCK)
GLib.io_add_watch(GLib.IOChannel.unix_new(fd), GLib.PRIORITY_DEFAULT, GLib.IO_IN,
                  lambda _canal, _condition: lisible(fd))
dire("pret", MONITEURS)
GLib.MainLoop().run()
