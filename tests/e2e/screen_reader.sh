#!/usr/bin/env bash
# What a screen reader reads of the native Linux program: the program runs on a private Xvfb
# in a session of its own whose accessibility bus says a screen reader is on, as it does when
# one runs, and the windows and the output area are read over AT-SPI, where a screen reader
# reads them (screen_reader.py), while the program is used with real X input.
#   tests/e2e/screen_reader.sh path/to/vardelume
# Needs Xvfb, xdotool, xclip, dbus-daemon, the AT-SPI bus (at-spi2-core) and its GObject bindings
# for the system's Python (gir1.2-atspi-2.0, python3-gi).
set -euo pipefail

program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../harness/session.sh
. "$here/../harness/session.sh"
require_tools dbus-daemon dbus-send setsid /usr/bin/python3 /usr/libexec/at-spi-bus-launcher

session_display

# The session bus, with the system's services: the accessibility bus and its registry start on
# it when first asked, as in a desktop session. Everything it starts is in its process group,
# which goes with it.
BUS_PGID=""
stop_bus() {
    local deadline
    [ -n "$BUS_PGID" ] || return 0
    kill -- "-$BUS_PGID" 2>/dev/null || true
    deadline=$(($(session_now_ms) + 10000))
    while pgrep -g "$BUS_PGID" >/dev/null; do
        [ "$(session_now_ms)" -lt "$deadline" ] || { kill -9 -- "-$BUS_PGID" 2>/dev/null; break; }
        sleep 0.05
    done
    BUS_PGID=""
}
session_on_exit stop_bus
setsid dbus-daemon --session --nofork --print-address=1 >"$SESSION_WORK/bus.address" \
    2>"$SESSION_WORK/bus.log" </dev/null {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
BUS_PGID=$!
deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
until [ -s "$SESSION_WORK/bus.address" ]; do
    kill -0 "$BUS_PGID" 2>/dev/null || session_fail "the session bus ended at start-up"
    [ "$(session_now_ms)" -lt "$deadline" ] || session_fail "no session bus within $SESSION_LIMIT s"
    sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SESSION_WORK/bus.address")
export DBUS_SESSION_BUS_ADDRESS

# A screen reader turns this on when it starts; the toolkit reads it before its first window.
a11y=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/^ *string "\(.*\)"$/\1/p')
[ -n "$a11y" ] || session_fail "the accessibility bus did not start"
dbus-send --bus="$a11y" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
    org.freedesktop.DBus.Peer.Ping >/dev/null || session_fail "the accessibility registry did not start"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null

reader() { /usr/bin/python3 "$here/screen_reader.py" Vardelume "$@"; }
json() { /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }

# The screen reader's own listener, there before the program starts, as a running screen reader
# is: the program tells of caret moves only while one listens.
/usr/bin/python3 "$here/screen_reader.py" Vardelume listen $((SESSION_LIMIT * 5)) \
    >"$SESSION_WORK/listener.out" 2>&1 </dev/null \
    {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
LISTENER_PID=$!
stop_listener() { _session_end_process "$LISTENER_PID"; }
session_on_exit stop_listener
deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
until grep -qx ready "$SESSION_WORK/listener.out"; do
    kill -0 "$LISTENER_PID" 2>/dev/null && [ "$(session_now_ms)" -lt "$deadline" ] ||
        session_fail "the screen reader's listener did not start: $(cat "$SESSION_WORK/listener.out")"
    sleep 0.05
done

session_start "$program"
session_handover
session_focus "$SESSION_MAIN"

# The main window is read as a window named by its title, the about window being gone.
windows=$(reader windows)
[ "$windows" = "frame	$FORM_TITLE" ] ||
    session_fail "the windows on screen are read as \"$windows\", not one frame \"$FORM_TITLE\""
session_pass "the main window is read as the frame \"$FORM_TITLE\""

# While a screen reader listens, the toolkit holds each key until the reader has heard of it, and
# lets a click through at once: a click right after typing can come before the last keys, and
# the keys then go where the click put the focus. What is typed is read back from the field, as
# a user who hears it does, before the click that comes after it.
reader_fill() {
    local deadline
    session_fill "$1" "$2"
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until [ "$(reader focus 2>/dev/null)" = "$2" ]; do
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "\"$2\" typed into $1 is read as \"$(reader focus 2>&1)\""
        sleep 0.05
    done
}

# The output area holds the list as it is copied out, line for line (and the z that reading it
# typed at its end, which the copy leaves out).
reader_fill LowFld 3
reader_fill HighFld 9
reader_fill repsFld 12
session_click CalcBtn
output=$(session_read_output 12)
expect_uniform_lines 3 9 12 "$output"
area=$(reader area "Random Numbers")
read_text=$(json text <<<"$area" | tr -d '\r')
read_text=$(printf '%s' "${read_text//z/}") # as the copy was read: no line break at the end
[ "$read_text" = "$output" ] ||
    session_fail "the output area is read as \"${read_text:0:60}\", not as copied: \"${output:0:60}\""
session_pass "the output area is read as the 12 lines it shows"

# Moving through the list: each caret move is reported, and the line at the caret is the line
# the caret is on.
session_click RandomFld
session_keys ctrl+Home
deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
until [ "$(reader area "Random Numbers" | json caret)" = 0 ]; do
    [ "$(session_now_ms)" -lt "$deadline" ] || session_fail "Ctrl+Home left the caret elsewhere"
    sleep 0.05
done
second=$(sed -n 2p <<<"$output")
# The listener reports the first caret move and ends (or ends after the limit, reporting none).
moves=$SESSION_WORK/moves.out
/usr/bin/python3 "$here/screen_reader.py" Vardelume caret-move "Random Numbers" "$SESSION_LIMIT" \
    >"$moves" 2>&1 </dev/null {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
moves_pid=$!
deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
until grep -qx ready "$moves"; do
    kill -0 "$moves_pid" 2>/dev/null && [ "$(session_now_ms)" -lt "$deadline" ] ||
        session_fail "the caret listener did not start: $(cat "$moves")"
    sleep 0.05
done
session_keys Down
wait "$moves_pid" || session_fail "the caret listener failed: $(cat "$moves")"
moved=$(sed -n 2p "$moves")
[ -n "$moved" ] || session_fail "Down moved the caret without a word to a screen reader"
area=$(reader area "Random Numbers")
caret=$(json caret <<<"$area")
line=$(json line <<<"$area" | tr -d '\r\n')
[ "$moved" = "$caret" ] || session_fail "the caret was reported at $moved, read at $caret"
[ "$line" = "$second" ] || session_fail "the line at the caret is read as \"$line\", not \"$second\""
[ "$(json focused <<<"$area")" = True ] || session_fail "the output area is not read as focused"
session_pass "Down is reported at offset $moved, where the second line \"$second\" is read"

# An insertion through the accessibility bus (dictation, an on-screen keyboard) is an edit of
# the text like a typed one.
first=${output%%$'\n'*}
reader insert "Random Numbers" 0 9
edited=$(session_read_output 12)
[ "${edited%%$'\n'*}" = "9$first" ] ||
    session_fail "after inserting 9 the first line is \"${edited%%$'\n'*}\", not \"9$first\""
session_pass "an insertion over the accessibility bus made the first line \"9$first\""

session_quit_ok
