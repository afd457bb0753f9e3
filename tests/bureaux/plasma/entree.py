#!/usr/bin/python3
"""A pointer and a keyboard for the headless Plasma desktop of the tests.

KWin's virtual backend has no input device. KWin lends one to a client that
binds org_kde_kwin_fake_input, which it offers only to a program whose
desktop entry names that interface in X-KDE-Wayland-Interfaces (the adapter
installs one for this interpreter). This client speaks the Wayland wire
protocol directly (no bindings needed), stays connected and does what it is
told: one command a line on the FIFO named as its first argument, answered by
"ok" (or "erreur ...") on the FIFO named as its second once KWin has handled
it (a wl_display.sync round trip), so that a scenario never races its input:

    pointeur X Y                  the pointer to a desktop point (logical)
    bouton down|up|click left|right|middle
    touche NAME...                Return, Escape, Tab, BackSpace, space, Delete,
                                  Up, Down, Left, Right, or one character
    taper TEXT                    (US layout: letters, digits, ASCII punctuation)

It writes "pret" on standard output once KWin has accepted the device.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "wayland"))
import filwayland  # noqa: E402
from filwayland import CHARS, read_string, wl_string  # noqa: E402

DISPLAY_ID, REGISTRY_ID = 1, 2
# org_kde_kwin_fake_input requests, in the protocol's order.
AUTHENTICATE, BUTTON, POINTER_ABSOLUTE, KEY = 0, 2, 9, 10
# linux/input-event-codes.h
BUTTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}
KEYS = {"Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "space": 57, "Delete": 111,
        "Up": 103, "Down": 108, "Left": 105, "Right": 106}
SHIFT = 42


def wl_fixed(value):
    return struct.pack("<i", int(round(float(value) * 256)))


class Connection(filwayland.Connection):
    def __init__(self):
        super().__init__()
        self.last_id = DISPLAY_ID

    def new_id(self):
        """The next object id: a client's ids go up one by one, none skipped."""
        self.last_id += 1
        return self.last_id

    def roundtrip(self, on_event=None):
        """wl_display.sync, then waits for its callback; a protocol error ends it."""
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))
        for obj, opcode, body in self.events():
            if obj == DISPLAY_ID and opcode == 0:
                raise RuntimeError("protocol error: " + read_string(body, 8)[0])
            if obj == callback:
                return
            if on_event:
                on_event(obj, opcode, body)
        raise EOFError("KWin closed the connection")


def connect():
    c = Connection()
    c.send(DISPLAY_ID, 1, struct.pack("<I", c.new_id()))  # wl_display.get_registry
    found = {}

    def on_global(obj, opcode, body):
        if obj == REGISTRY_ID and opcode == 0:             # wl_registry.global
            name = struct.unpack("<I", body[:4])[0]
            interface, offset = read_string(body, 4)
            found[interface] = (name, struct.unpack("<I", body[offset:offset + 4])[0])

    c.roundtrip(on_global)
    if "org_kde_kwin_fake_input" not in found:
        sys.exit("plasma_entree: KWin does not offer org_kde_kwin_fake_input to this program "
                 "(X-KDE-Wayland-Interfaces of its desktop entry)")
    name, version = found["org_kde_kwin_fake_input"]
    c.input = c.new_id()
    c.send(REGISTRY_ID, 0, struct.pack("<I", name) + wl_string("org_kde_kwin_fake_input")
           + struct.pack("<II", min(version, 4), c.input))  # wl_registry.bind
    c.send(c.input, AUTHENTICATE, wl_string("tests") + wl_string("input of the test scenarios"))
    c.roundtrip()
    return c


def key(c, code, shifted=False):
    if shifted:
        c.send(c.input, KEY, struct.pack("<II", SHIFT, 1))
    c.send(c.input, KEY, struct.pack("<II", code, 1))
    c.send(c.input, KEY, struct.pack("<II", code, 0))
    if shifted:
        c.send(c.input, KEY, struct.pack("<II", SHIFT, 0))


def run(c, line):
    """Sends one command; returns an error message, or None."""
    words = line.split()
    if len(words) == 3 and words[0] == "pointeur":
        c.send(c.input, POINTER_ABSOLUTE, wl_fixed(words[1]) + wl_fixed(words[2]))
    elif len(words) == 3 and words[0] == "bouton" and words[2] in BUTTONS:
        states = {"down": (1,), "up": (0,), "click": (1, 0)}.get(words[1])
        if states is None:
            return "bouton: down, up or click"
        for state in states:
            c.send(c.input, BUTTON, struct.pack("<II", BUTTONS[words[2]], state))
    elif len(words) >= 2 and words[0] == "touche":
        for name in words[1:]:
            if name in KEYS:
                key(c, KEYS[name])
            elif name in CHARS:
                key(c, *CHARS[name])
            else:
                return "unknown key %r" % name
    elif words and words[0] == "taper":
        text = line.rstrip("\n").split(" ", 1)[1] if " " in line.rstrip("\n") else ""
        unknown = [ch for ch in text if ch not in CHARS]
        if unknown:
            return "characters outside the US layout: %r" % "".join(unknown)
        for ch in text:
            key(c, *CHARS[ch])
    else:
        return "unknown command %r" % " ".join(words)
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plasma_entree.py COMMANDS_FIFO ANSWERS_FIFO")
    c = connect()
    print("pret", flush=True)
    # Opened read-write so that the FIFO never reaches end of file between writers.
    commands = os.fdopen(os.open(sys.argv[1], os.O_RDWR), "r")
    answers = os.fdopen(os.open(sys.argv[2], os.O_RDWR), "w")
    for line in commands:
        if not line.strip():
            continue
        error = run(c, line)
        c.roundtrip()
        answers.write(("erreur " + error if error else "ok") + "\n")
        answers.flush()


if __name__ == "__main__":
    main()
