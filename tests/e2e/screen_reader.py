#!/usr/bin/python3
"""What a screen reader is told of the running program, read over AT-SPI as a screen reader
reads it (the accessibility bus of the session in DBUS_SESSION_BUS_ADDRESS).

  screen_reader.py APP windows
      one line per window on screen: ROLE<TAB>NAME
  screen_reader.py APP area NAME
      the multi-line text NAME as JSON: its whole text, character count, caret offset, the line
      at the caret, and whether it is focused and editable
  screen_reader.py APP focus
      the text of the focused control, as a screen reader reads it back while the user types
  screen_reader.py APP insert NAME OFFSET TEXT
      inserts TEXT at OFFSET of the text NAME, as dictation or an on-screen keyboard does
  screen_reader.py APP listen SECONDS
      listens for caret moves, as a screen reader does from its start, for SECONDS or until it
      is ended; prints "ready" once it listens (APP need not run yet)
  screen_reader.py APP caret-move NAME SECONDS
      prints "ready" once it listens, then the caret offset of the first caret move the text
      reports, and ends; or ends after SECONDS

Ends with 2 when the program or the text is not there."""

import json
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    sys.exit(f"no application {name!r} on the accessibility bus")


def states(obj):
    return {s.value_nick for s in obj.get_state_set().get_states()}


def find(obj, wanted):
    if wanted(obj):
        return obj
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            found = find(child, wanted)
            if found is not None:
                return found
    return None


def text_named(app, name):
    area = find(app, lambda o: o.get_name() == name and o.get_role_name() == "text"
                and "multi-line" in states(o))
    if area is None:
        print(f"no multi-line text {name!r}", file=sys.stderr)
        sys.exit(2)
    return area


def windows(app):
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and "showing" in states(window):
            print(f"{window.get_role_name()}\t{window.get_name()}")


def area(app, name):
    found = text_named(app, name)
    caret = Atspi.Text.get_caret_offset(found)
    # The boundary call, as Orca makes it: the toolkit answers no other form of the question,
    # which the bindings call deprecated.
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    line = Atspi.Text.get_text_at_offset(found, caret, Atspi.TextBoundaryType.LINE_START)
    print(json.dumps({
        "text": Atspi.Text.get_text(found, 0, -1),
        "count": Atspi.Text.get_character_count(found),
        "caret": caret,
        "line": line.content,
        "focused": "focused" in states(found),
        "editable": "editable" in states(found),
    }))


def focus(app):
    found = find(app, lambda o: "focused" in states(o) and o.get_text_iface() is not None)
    if found is None:
        print("no focused text", file=sys.stderr)
        sys.exit(2)
    print(Atspi.Text.get_text(found, 0, -1))


def insert(app, name, offset, text):
    if not Atspi.EditableText.insert_text(text_named(app, name), offset, text, len(text)):
        sys.exit(f"the text {name!r} refused the insertion")


def caret_moves(app, name, seconds):
    area_object = text_named(app, name)

    def moved(event):
        if event.source == area_object:
            print(event.detail1, flush=True)
            Atspi.event_quit()

    listener = Atspi.EventListener.new(moved)
    listener.register("object:text-caret-moved")
    GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
    print("ready", flush=True)
    Atspi.event_main()


# A program tells of caret moves only while some listener wants them, and learns of a new one
# only some time after it registers: a listener that is there before the program starts is
# known to it from its start, as a running screen reader is.
def listen(seconds):
    listener = Atspi.EventListener.new(lambda event: None)
    listener.register("object:text-caret-moved")
    GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
    print("ready", flush=True)
    Atspi.event_main()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if sys.argv[2] == "listen" and len(sys.argv) == 4:
        listen(float(sys.argv[3]))
        return
    app = application(sys.argv[1])
    command = sys.argv[2]
    if command == "windows":
        windows(app)
    elif command == "area" and len(sys.argv) == 4:
        area(app, sys.argv[3])
    elif command == "focus" and len(sys.argv) == 3:
        focus(app)
    elif command == "insert" and len(sys.argv) == 6:
        insert(app, sys.argv[3], int(sys.argv[4]), sys.argv[5])
    elif command == "caret-move" and len(sys.argv) == 5:
        caret_moves(app, sys.argv[3], float(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
