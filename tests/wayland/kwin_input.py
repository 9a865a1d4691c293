#!/usr/bin/env python3
"""Hands and eyes in a headless KWin: keys and the pointer through KWin's fake input protocol
(which a test session lets any client use), KWin's state through its scripting interface. One
command a line on standard input, each answered once KWin has handled it:

    keys WTYPE_ARGS...      keys pressed and released (see desktop_keys)
    move X Y WIDTH HEIGHT   the pointer to X,Y of the output (logical units)
    click                   the left button pressed and released
    eval EXPRESSION         prints, on one line, the JSON of a script expression evaluated in
                            KWin (its scripts' print goes to KWin's log, given as argument 1)
    watch EXPRESSION        has KWin print the expression's JSON every 50 ms from now on
    watched                 prints the first of those printed after this command came: a
                            script takes a second or more to load on a loaded machine, longer
                            than some windows last

    kwin_input.py KWIN_LOG
"""
import itertools
import os
import struct
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import desktop_keys  # noqa: E402
from virtual_pointer import DISPLAY_ID, BTN_LEFT, Connection, read_string, string  # noqa: E402

AUTHENTICATE, BUTTON, POINTER_MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10


def fixed(value):
    return struct.pack("<i", int(value * 256))


def main():
    log_path = sys.argv[1]
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
    wl = Connection(path)
    globals_ = {}
    registry = wl.new_id()

    def on_global(object_id, opcode, payload):
        if object_id == registry and opcode == 0:
            (name,) = struct.unpack_from("<I", payload)
            interface, offset = read_string(payload, 4)
            (version,) = struct.unpack_from("<I", payload, offset)
            globals_.setdefault(interface, (name, version))

    wl.send(DISPLAY_ID, 1, struct.pack("<I", registry))
    wl.round_trip(on_global)
    if "org_kde_kwin_fake_input" not in globals_:
        raise SystemExit("KWin offers no org_kde_kwin_fake_input")
    name, version = globals_["org_kde_kwin_fake_input"]
    if version < 4:
        raise SystemExit("KWin's fake input is version %d; keys need 4" % version)
    fake = wl.new_id()
    wl.send(registry, 0, struct.pack("<I", name) + string("org_kde_kwin_fake_input")
            + struct.pack("<II", 4, fake))
    wl.send(fake, AUTHENTICATE, string("vardelume tests") + string("end-to-end tests"))
    wl.round_trip()

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    scripts = itertools.count()

    def scripting(path, interface, method, signature=None, *args):
        params = GLib.Variant(signature, args) if signature else None
        return bus.call_sync("org.kde.KWin", path, interface, method, params, None,
                             Gio.DBusCallFlags.NONE, 60000, None).unpack()

    def log_end():
        with open(log_path, "rb") as log:
            log.seek(0, os.SEEK_END)
            return log.tell()

    def printed(tag, start, what, limit=60):
        deadline = time.monotonic() + limit
        while True:
            with open(log_path, "rb") as log:
                log.seek(start)
                for line in log.read().decode(errors="replace").splitlines():
                    if tag + " " in line:
                        return line.split(tag + " ", 1)[1]
            if time.monotonic() > deadline:
                raise SystemExit("KWin printed nothing for: " + what)
            time.sleep(0.02)

    # KWin reads a script's file on a thread of its own some time after it was started: the files
    # stay, in the session's home, which goes with the session.
    def load(tag, body):
        with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False,
                                         dir=os.environ["HOME"]) as script:
            script.write(body)
        os.chmod(script.name, 0o644)
        scripting("/Scripting", "org.kde.kwin.Scripting", "loadScript", "(ss)", script.name, tag)
        scripting("/Scripting", "org.kde.kwin.Scripting", "start")

    def answer(expression, tag):
        # A script that fails prints nothing of its own: its error is the answer.
        return ('let answer;\ntry { answer = JSON.stringify(%s); }\n'
                'catch (e) { answer = "error: " + e; }\nprint("%s " + answer);\n' % (expression, tag))

    def evaluate(expression):
        # Each script is new: KWin runs a script once, and prints its lines with a prefix.
        tag = "vardelume-query-%d-%d" % (os.getpid(), next(scripts))
        start = log_end()
        try:
            load(tag, answer(expression, tag))
            return printed(tag, start, expression)
        finally:
            scripting("/Scripting", "org.kde.kwin.Scripting", "unloadScript", "(s)", tag)

    watch_tag = "vardelume-watch-%d" % os.getpid()

    def watch(expression):
        start = log_end()
        load(watch_tag, "const timer = new QTimer();\ntimer.interval = 50;\n"
                        "timer.timeout.connect(() => {\n%s});\ntimer.start();\n"
                        % answer(expression, watch_tag))
        printed(watch_tag, start, expression)

    print("ok", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "keys":
            for (_, code), pressed in desktop_keys.strokes(words[1:]):
                wl.send(fake, KEYBOARD_KEY, struct.pack("<II", code, int(pressed)))
        elif words[0] == "move" and len(words) == 5:
            x, y = int(words[1]), int(words[2])
            wl.send(fake, POINTER_MOTION_ABSOLUTE, fixed(x) + fixed(y))
        elif words[0] == "click":
            for state in (1, 0):
                wl.send(fake, BUTTON, struct.pack("<II", BTN_LEFT, state))
        elif words[0] == "eval":
            print(evaluate(line.split(None, 1)[1].strip()), flush=True)
            continue
        elif words[0] == "watch":
            watch(line.split(None, 1)[1].strip())
        elif words[0] == "watched":
            print(printed(watch_tag, log_end(), "the watched expression"), flush=True)
            continue
        else:
            raise SystemExit("unknown command: " + line.strip())
        wl.round_trip()
        print("ok", flush=True)


if __name__ == "__main__":
    main()
