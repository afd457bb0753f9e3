"""The Wayland wire protocol as the test clients speak it, without bindings:
a connection to the compositor named by WAYLAND_DISPLAY (in XDG_RUNTIME_DIR
unless a path), its messages out and in, and its strings; and the keys of a
US keyboard, for the clients that type."""
import os
import socket
import struct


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


# A character of the US layout -> (its key's code in linux/input-event-codes.h,
# whether Shift is held).
_ROWS = [("1234567890-=", 2), ("qwertyuiop[]", 16), ("asdfghjkl;'`", 30), ("\\zxcvbnm,./", 43)]
_SHIFTED = dict(zip("1234567890-=[];'`\\,./", "!@#$%^&*()_+{}:\"~|<>?"))
CHARS = {" ": (57, False)}
for row, first in _ROWS:
    for i, ch in enumerate(row):
        CHARS[ch] = (first + i, False)
        if ch.isalpha():
            CHARS[ch.upper()] = (first + i, True)
for plain, shifted in _SHIFTED.items():
    CHARS[shifted] = (CHARS[plain][0], True)
