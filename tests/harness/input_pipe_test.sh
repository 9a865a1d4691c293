#!/usr/bin/env bash
# The input pipe of the scripted sessions loses no command: an X error ends the xdotool that
# carries out the commands, and every command sent after the failing one still runs, in order,
# whether it was sent before or after the error came, from the session's shell or a subshell;
# and a wait for all of them to be carried out.
set -uo pipefail
# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
session_display

# A window id that names no window: xdotool ends on the X error that follows.
NO_WINDOW=0x7ffffe

wait_pointer() {
    local deadline X="" Y=""
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while :; do
        eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=[0-9]+$')"
        [ "$X $Y" != "$1" ] || return 0
        [ "$(session_now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

session_xdo mousemove 10 10
wait_pointer "10 10" || session_fail "the first command did not run"

# The server reports a focus change's error late, after the next request.
session_focus $NO_WINDOW
session_xdo mousemove 300 200
wait_pointer "300 200" || session_fail "a move sent after a failing focus change was lost"
session_pass "a command sent after a failing focus change runs"

# Sent together: the failing command, with a click chained to it, and two moves after it. The
# click goes with its command.
session_xdo mousemove --window $NO_WINDOW 5 5 click 1
session_xdo mousemove 40 50
session_xdo mousemove 400 300
wait_pointer "400 300" || session_fail "the moves after a failing command did not all run"
session_pass "the commands after a failing one run, in their order"

(
    session_focus $NO_WINDOW
    session_xdo mousemove 120 130
)
session_xdo mousemove 140 150
wait_pointer "140 150" || session_fail "commands sent from a subshell and after it were lost"
session_pass "commands sent from a subshell run before those sent after it"

# A copy waits for every key sent before it: session_xdo_sync returns once they are carried out.
session_xdo sleep 0.3 mousemove 500 400
session_xdo_sync
X="" Y=""
eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=[0-9]+$')"
[ "$X $Y" = "500 400" ] || session_fail "session_xdo_sync returned before the commands sent were carried out"
session_pass "session_xdo_sync waits for the commands sent before it"

restarts=$(session_xdo_restarts)
[ "$restarts" = 3 ] || session_fail "X errors ended the input xdotool $restarts times, not 3"
session_pass "each failing command ended one input xdotool, and only it was dropped"
