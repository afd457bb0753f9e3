#!/usr/bin/python3
"""A virtual pointer and keyboard on the Wayland seat, for headless tests.

A headless compositor has no input device, so its seat offers no pointer and
no keyboard, and Wayland clients never get their events. This client creates
a pointer (zwlr_virtual_pointer_manager_v1) and, when given an XKB keymap
file, a keyboard (zwp_virtual_keyboard_manager_v1), stays connected so that
the seat keeps them, and uses them as told: one command a line on the FIFO
named as its first argument,

    move X Y W H        to (X, Y) of a W x H layout (logical pixels)
    press|release|click left|right|middle
    key Return|Escape|Tab|BackSpace|<one character>
    type TEXT           (US layout: letters, digits and ASCII punctuation)

(The compositor's own `swaymsg seat seat0 cursor set` warps the cursor but
sends no motion while a button is held, so a drag needs real motion events.)

It speaks the Wayland wire protocol directly (no bindings needed), writes
"ready" on stdout once the devices exist and runs until its connection
closes.
"""
import os
import select
import socket
import struct
import sys
import time

from filwayland import CHARS, Connection, read_string, wl_string

DISPLAY_ID, REGISTRY_ID, SYNC_ID = 1, 2, 3
# Objects the client creates take the next free ids, in order.
SEAT_ID, MANAGER_ID, POINTER_ID, KEYBOARDS_ID, KEYBOARD_ID = 4, 5, 6, 7, 8
# linux/input-event-codes.h: the keys named rather than typed
KEYS = {"Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "space": 57}
BUTTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}  # linux/input-event-codes.h


def main():
    c = Connection()
    c.send(DISPLAY_ID, 1, struct.pack("<I", REGISTRY_ID))  # wl_display.get_registry
    c.send(DISPLAY_ID, 0, struct.pack("<I", SYNC_ID))      # wl_display.sync
    found = {}
    events = c.events()
    for obj, opcode, body in events:
        if obj == REGISTRY_ID and opcode == 0:             # wl_registry.global
            name = struct.unpack("<I", body[:4])[0]
            interface, offset = read_string(body, 4)
            found.setdefault(interface, name)
        elif obj == DISPLAY_ID and opcode == 0:            # wl_display.error
            sys.exit("virtual_input: protocol error")
        elif obj == SYNC_ID:
            break
    keymap = sys.argv[2] if len(sys.argv) > 2 else None
    wanted = ["wl_seat", "zwlr_virtual_pointer_manager_v1"]
    if keymap:
        wanted.append("zwp_virtual_keyboard_manager_v1")
    missing = [i for i in wanted if i not in found]
    if missing:
        sys.exit("virtual_input: the compositor lacks %s" % ", ".join(missing))

    def bind(interface, version, new_id):                  # wl_registry.bind
        c.send(REGISTRY_ID, 0, struct.pack("<I", found[interface]) + wl_string(interface)
               + struct.pack("<II", version, new_id))

    bind("wl_seat", 1, SEAT_ID)
    bind("zwlr_virtual_pointer_manager_v1", 1, MANAGER_ID)
    # zwlr_virtual_pointer_manager_v1.create_virtual_pointer(seat, id)
    c.send(MANAGER_ID, 0, struct.pack("<II", SEAT_ID, POINTER_ID))
    if keymap:
        bind("zwp_virtual_keyboard_manager_v1", 1, KEYBOARDS_ID)
        # zwp_virtual_keyboard_manager_v1.create_virtual_keyboard(seat, id)
        c.send(KEYBOARDS_ID, 0, struct.pack("<II", SEAT_ID, KEYBOARD_ID))
        with open(keymap, "rb") as f:
            text = f.read() + b"\0"
        fd = os.memfd_create("keymap")
        os.write(fd, text)
        # zwp_virtual_keyboard_v1.keymap(format xkb_v1, fd, size): the fd
        # goes beside the message
        payload = struct.pack("<II", 1, len(text))
        header = struct.pack("<II", KEYBOARD_ID, ((8 + len(payload)) << 16) | 0)
        socket.send_fds(c.sock, [header + payload], [fd])
        os.close(fd)
    sync2 = KEYBOARD_ID + 1 if keymap else KEYBOARDS_ID
    c.send(DISPLAY_ID, 0, struct.pack("<I", sync2))
    for obj, opcode, body in events:
        if obj == DISPLAY_ID and opcode == 0:
            sys.exit("virtual_input: protocol error")
        if obj == sync2:
            break
    print("ready", flush=True)
    # The pointer lives as long as the connection: stay until the compositor
    # goes away (the session's stop ends this process by its id).
    commands = os.open(sys.argv[1], os.O_RDWR | os.O_NONBLOCK) if len(sys.argv) > 1 else None
    pending = b""
    while True:
        ready, _, _ = select.select([c.sock] + ([commands] if commands is not None else []), [], [])
        if c.sock in ready and not c.sock.recv(65536):
            return
        if commands in ready:
            pending += os.read(commands, 4096)
            *lines, pending = pending.split(b"\n")
            for line in lines:
                run(c, line.decode().split())


def tap(c, now, code, shifted):
    """Presses and releases a key, with Shift held around it when asked."""
    if shifted:  # zwp_virtual_keyboard_v1.modifiers(depressed, latched, locked, group)
        c.send(KEYBOARD_ID, 2, struct.pack("<IIII", 1, 0, 0, 0))
    for state in (1, 0):                                   # key(time, key, state)
        c.send(KEYBOARD_ID, 1, struct.pack("<III", now, code, state))
    if shifted:
        c.send(KEYBOARD_ID, 2, struct.pack("<IIII", 0, 0, 0, 0))


def run(c, words):
    now = int(time.monotonic() * 1000) & 0xFFFFFFFF
    frame = True
    if len(words) == 5 and words[0] == "move":
        x, y, w, h = (max(0, int(float(v))) for v in words[1:])
        # zwlr_virtual_pointer_v1.motion_absolute(time, x, y, x_extent, y_extent)
        c.send(POINTER_ID, 1, struct.pack("<IIIII", now, x, y, max(1, w), max(1, h)))
    elif len(words) == 2 and words[0] in ("press", "release", "click") and words[1] in BUTTONS:
        for state in {"press": (1,), "release": (0,), "click": (1, 0)}[words[0]]:
            # zwlr_virtual_pointer_v1.button(time, button, state) and frame
            c.send(POINTER_ID, 2, struct.pack("<III", now, BUTTONS[words[1]], state))
            c.send(POINTER_ID, 4)
        frame = False
    elif len(words) == 2 and words[0] == "key":
        name = words[1]
        if name in KEYS:
            tap(c, now, KEYS[name], False)
        elif name in CHARS:
            tap(c, now, *CHARS[name])
        frame = False
    elif words and words[0] == "type":
        for ch in " ".join(words[1:]):
            if ch in CHARS:
                tap(c, now, *CHARS[ch])
        frame = False
    else:
        sys.stderr.write("virtual_input: unknown command %r\n" % " ".join(words))
        return
    if frame:
        c.send(POINTER_ID, 4)                              # zwlr_virtual_pointer_v1.frame


if __name__ == "__main__":
    main()
