#!/usr/bin/env python3
"""A pointer for a compositor whose seat has none: a Wayland client that makes one virtual pointer
(the wlroots virtual-pointer protocol) and moves and clicks it as told, one command a line on
standard input, until its input ends:

    move X Y WIDTH HEIGHT   the pointer to X,Y of an output layout WIDTH x HEIGHT (logical units)
    click                   the left button pressed and released

Each command is answered with "ok" once the compositor has handled it (a display round trip),
so that what a script does next comes after it. The pointer stays while the client runs, as a
mouse that stays plugged in. Speaks the wire protocol itself: Debian ships no client tool for it.
"""
import os
import socket
import struct
import sys
import time

# The compositor takes new object ids only in order, so every one comes from new_id().
DISPLAY_ID = 1
BTN_LEFT = 0x110


class Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.last_id = DISPLAY_ID

    def new_id(self):
        self.last_id += 1
        return self.last_id

    def send(self, object_id, opcode, payload=b""):
        header = struct.pack("<II", object_id, ((8 + len(payload)) << 16) | opcode)
        self.sock.sendall(header + payload)

    def events(self):
        """Reads whatever the compositor has sent; yields (object, opcode, payload)."""
        data = self.sock.recv(65536)
        if not data:
            raise SystemExit("the compositor closed the connection")
        self.buffer += data
        while len(self.buffer) >= 8:
            object_id, word = struct.unpack_from("<II", self.buffer)
            size = word >> 16
            if len(self.buffer) < size:
                break
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            yield object_id, word & 0xFFFF, payload

    def round_trip(self, on_event=None):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            for object_id, opcode, payload in self.events():
                if object_id == DISPLAY_ID and opcode == 0:  # wl_display.error
                    raise SystemExit("protocol error: %r" % (payload,))
                if object_id == callback:
                    return
                if on_event:
                    on_event(object_id, opcode, payload)


def string(text):
    raw = text.encode() + b"\0"
    return struct.pack("<I", len(raw)) + raw + b"\0" * (-len(raw) % 4)


def read_string(payload, offset):
    (length,) = struct.unpack_from("<I", payload, offset)
    text = payload[offset + 4 : offset + 4 + length - 1].decode()
    return text, offset + 4 + length + (-length % 4)


def main():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
    wl = Connection(path)
    globals_ = {}
    registry = wl.new_id()

    def on_global(object_id, opcode, payload):
        if object_id == registry and opcode == 0:  # wl_registry.global
            (name,) = struct.unpack_from("<I", payload)
            interface, offset = read_string(payload, 4)
            (version,) = struct.unpack_from("<I", payload, offset)
            globals_.setdefault(interface, (name, version))

    wl.send(DISPLAY_ID, 1, struct.pack("<I", registry))  # wl_display.get_registry
    wl.round_trip(on_global)
    for interface in ("wl_seat", "zwlr_virtual_pointer_manager_v1"):
        if interface not in globals_:
            raise SystemExit("the compositor offers no " + interface)

    def bind(interface):
        name, _ = globals_[interface]
        bound = wl.new_id()
        wl.send(registry, 0, struct.pack("<I", name) + string(interface) + struct.pack("<II", 1, bound))
        return bound

    seat = bind("wl_seat")
    manager = bind("zwlr_virtual_pointer_manager_v1")
    pointer = wl.new_id()
    wl.send(manager, 0, struct.pack("<II", seat, pointer))  # create_virtual_pointer(seat, id)
    wl.round_trip()
    print("ok", flush=True)

    def now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "move" and len(words) == 5:
            x, y, width, height = (int(w) for w in words[1:])
            wl.send(pointer, 1, struct.pack("<IIIII", now(), x, y, width, height))  # motion_absolute
            wl.send(pointer, 4)  # frame
        elif words[0] == "click":
            for state in (1, 0):
                wl.send(pointer, 2, struct.pack("<III", now(), BTN_LEFT, state))  # button
                wl.send(pointer, 4)
        else:
            raise SystemExit("unknown command: " + line.strip())
        wl.round_trip()
        print("ok", flush=True)


if __name__ == "__main__":
    main()
