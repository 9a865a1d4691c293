#!/usr/bin/env bash
# The input pipe of the scripted sessions loses no command: an X error ends the xdotool that
# reads it, and the commands sent after the failing one still run, in their order, once anything
# is sent or asked, from the session's shell or a subshell; 
set -uo pipefail
# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
session_display

# A window id that names no window: xdotool ends on the X error that follows.
NO_WINDOW=0x7ffffe

pointer_at() {
    local X="" Y=""
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=[0-9]+$')"
    [ "$X $Y" = "$1" ]
}

# Waits by asking, as a session's waits do, until the pointer lies at "X Y".
wait_pointer() {
    local deadline
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until pointer_at "$1"; do
        [ "$(session_now_ms)" -lt "$deadline" ] || return 1
        session_window "no window has this title" >/dev/null
        sleep 0.02
    done
}

# Each case: the commands sent, in order, and where the pointer ends.
session_xdo mousemove 10 10
wait_pointer "10 10" || session_fail "the first command did not run"

session_focus $NO_WINDOW
session_xdo mousemove 300 200
wait_pointer "300 200" || session_fail "a move sent after a failing command was lost"
session_pass "a command sent after a failing one runs once the session asks anything"

session_xdo mousemove --window $NO_WINDOW 5 5 click 1
session_xdo mousemove 40 50
session_xdo mousemove 400 300
wait_pointer "400 300" || session_fail "the moves after a failing one did not all run"
session_pass "the commands after a failing one run in their order"

session_focus $NO_WINDOW
sleep 0.2 # the xdotool has ended: the subshell's own send finds it gone
(session_xdo mousemove 120 130)
wait_pointer "120 130" || session_fail "a command sent from a subshell was lost"
session_xdo mousemove 140 150
wait_pointer "140 150" || session_fail "the session's shell lost the xdotool a subshell started"
session_pass "a subshell starts the input pipe again, and the session's shell goes on with it"

restarts=$(session_xdo_restarts)
[ "$restarts" = 3 ] || session_fail "the input xdotool was started $restarts times, not once per X error (3)"
session_pass "one new input xdotool per X error"
