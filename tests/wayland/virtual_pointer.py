#!/usr/bin/python3
"""A virtual pointer on the Wayland seat, for headless test sessions.

A headless compositor has no input device, so its seat offers no pointer and
Wayland clients never get pointer events. This client creates one pointer
through zwlr_virtual_pointer_manager_v1 and stays connected: the seat then
has a pointer, and the compositor's own commands (`swaymsg seat seat0 cursor
set X Y`, `... cursor press button1`) reach the programs under test.

It speaks the Wayland wire protocol directly (no bindings needed). It writes
"ready" on stdout once the pointer exists and runs until its connection
closes.
"""
import os
import socket
import struct
import sys

DISPLAY_ID, REGISTRY_ID, SYNC_ID = 1, 2, 3
SEAT_ID, MANAGER_ID, POINTER_ID, SYNC2_ID = 4, 5, 6, 7


class Connection:
    def __init__(self):
        path = os.environ["WAYLAND_DISPLAY"]
        if not path.startswith("/"):
            path = os.path.join(os.environ["XDG_RUNTIME_DIR"], path)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""

    def send(self, obj, opcode, payload=b""):
        header = struct.pack("<II", obj, ((8 + len(payload)) << 16) | opcode)
        self.sock.sendall(header + payload)

    def events(self):
        """Yields (object, opcode, body) until the socket closes."""
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack("<II", self.buffer[:8])
                size = word >> 16
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield obj, word & 0xFFFF, body
            data = self.sock.recv(65536)
            if not data:
                return
            self.buffer += data


def wl_string(text):
    raw = text.encode() + b"\0"
    return struct.pack("<I", len(raw)) + raw + b"\0" * (-len(raw) % 4)


def read_string(body, offset):
    length = struct.unpack("<I", body[offset:offset + 4])[0]
    text = body[offset + 4:offset + 4 + length - 1].decode()
    return text, offset + 4 + ((length + 3) // 4) * 4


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
            sys.exit("virtual_pointer: protocol error")
        elif obj == SYNC_ID:
            break
    missing = [i for i in ("wl_seat", "zwlr_virtual_pointer_manager_v1") if i not in found]
    if missing:
        sys.exit("virtual_pointer: the compositor lacks %s" % ", ".join(missing))

    def bind(interface, version, new_id):                  # wl_registry.bind
        c.send(REGISTRY_ID, 0, struct.pack("<I", found[interface]) + wl_string(interface)
               + struct.pack("<II", version, new_id))

    bind("wl_seat", 1, SEAT_ID)
    bind("zwlr_virtual_pointer_manager_v1", 1, MANAGER_ID)
    # zwlr_virtual_pointer_manager_v1.create_virtual_pointer(seat, id)
    c.send(MANAGER_ID, 0, struct.pack("<II", SEAT_ID, POINTER_ID))
    c.send(DISPLAY_ID, 0, struct.pack("<I", SYNC2_ID))
    for obj, opcode, body in events:
        if obj == DISPLAY_ID and opcode == 0:
            sys.exit("virtual_pointer: protocol error")
        if obj == SYNC2_ID:
            break
    print("ready", flush=True)
    # The pointer lives as long as the connection: stay until the compositor
    # goes away (the session's stop ends this process by its id).
    while c.sock.recv(65536):
        pass


if __name__ == "__main__":
    main()
