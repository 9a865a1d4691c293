#!/usr/bin/env python3
"""Hands and eyes in a headless GNOME Shell: keys and the pointer through mutter's remote desktop
interface, the Shell's state through its Eval call (answered in unsafe mode only, which the
session's small extension turns on). One command a line on standard input, each answered once
the Shell has handled it:

    keys WTYPE_ARGS...      keys pressed and released (see desktop_keys)
    move X Y WIDTH HEIGHT   the pointer to X,Y of the monitor (logical units)
    click                   the left button pressed and released
    eval CODE               prints the Shell's JSON answer to the script CODE, on one line

A remote desktop session lasts as long as the connection that made it: the client stays.
"""
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import desktop_keys  # noqa: E402

BTN_LEFT = 0x110


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, signature=None, *args, dest="org.gnome.Mutter.RemoteDesktop"):
        params = GLib.Variant(signature, args) if signature else None
        # A loaded machine keeps the Shell from answering for seconds at a time; a minute bounds a
        # hang.
        return bus.call_sync(dest, path, interface, method, params, None, Gio.DBusCallFlags.NONE,
                             60000, None)

    (session,) = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                      "CreateSession").unpack()
    session_interface = "org.gnome.Mutter.RemoteDesktop.Session"
    call(session, session_interface, "Start")

    def keysym(sym, pressed):
        call(session, session_interface, "NotifyKeyboardKeysym", "(ub)", sym, pressed)

    def shell(code):
        ok, answer = call("/org/gnome/Shell", "org.gnome.Shell", "Eval", "(s)", code,
                          dest="org.gnome.Shell").unpack()
        if not ok:
            raise SystemExit("the Shell refused to evaluate: %s (%s)" % (code, answer))
        return answer

    # The first key of a new session goes nowhere: one that changes nothing goes first.
    keysym(0xFFE1, True)
    keysym(0xFFE1, False)
    # The session makes its pointer on its first motion, and only then does the seat offer a
    # pointer: a program that started before it would bind its pointer when the first click
    # comes, too late for that click's buttons. The pointer is made now, in the bottom right
    # corner, where every move starts, before any program starts.
    call(session, session_interface, "NotifyPointerMotionRelative", "(dd)", 1e5, 1e5)
    print("ok", flush=True)

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "keys":
            for (sym, _), pressed in desktop_keys.strokes(words[1:]):
                keysym(sym, pressed)
        elif words[0] == "move" and len(words) == 5:
            x, y, width, height = (int(w) for w in words[1:])
            # Only relative motion is offered: from the bottom right corner, where any motion far
            # enough down and right ends (the top left one is the Shell's hot corner, whose
            # barrier holds the pointer), the same distance every time.
            call(session, session_interface, "NotifyPointerMotionRelative", "(dd)",
                 4.0 * width, 4.0 * height)
            call(session, session_interface, "NotifyPointerMotionRelative", "(dd)",
                 float(x - width + 1), float(y - height + 1))
            # The motion is applied on mutter's input thread, later than the call returns on a
            # loaded machine: the pointer is waited for where it is to be.
            deadline = time.monotonic() + 10
            while (where := shell("global.get_pointer().slice(0, 2)")) != "[%d,%d]" % (x, y):
                if time.monotonic() > deadline:
                    raise SystemExit("the pointer went to %s, not to [%d,%d]" % (where, x, y))
                time.sleep(0.02)
        elif words[0] == "click":
            for pressed in (True, False):
                call(session, session_interface, "NotifyPointerButton", "(ib)", BTN_LEFT, pressed)
        elif words[0] == "eval":
            print(shell(line.split(None, 1)[1].strip()), flush=True)
            continue
        else:
            raise SystemExit("unknown command: " + line.strip())
        print("ok", flush=True)


if __name__ == "__main__":
    main()
