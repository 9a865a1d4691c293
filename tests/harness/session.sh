# shellcheck shell=bash
# The scripted sessions' harness: the built program (the Linux one on Qt's X11 platform, or the
# Windows one under wine) on a private X display, driven with real keys and clicks (xdotool) and
# read through the real clipboard (xclip). Source it; a helper that cannot do its part ends the
# script through session_fail. Every wait is on the event itself, with a generous limit that
# only a failure reaches.
#
# A session
#   session_init                   a fresh session (sourcing starts one): its own folder
#                                  ($SESSION_WORK), and everything it starts ends with the script;
#                                  a subshell that runs a session beside others starts its own
# Results
#   session_pass TEXT              prints "ok   TEXT"
#   session_fail TEXT              prints "FAIL: TEXT", the program's output and, when the X
#                                  server has ended, its output; exits 1
#   require_tools TOOL...          exits 77 (skipped) when a tool is missing (require.sh)
#   session_on_exit COMMAND        runs COMMAND (one word) first when the script ends
# The desktop
#   session_display                starts a private Xvfb (-displayfd), exports DISPLAY and
#                                  starts the two xdotools that send the input and answer questions
#   session_window_manager         starts openbox on it, with its packaged configuration
#   session_wine                   readies wine on this display in a prefix of the session's
#                                  own, a copy of the template prefix (scripts/wine-env.sh)
#                                  beside it; session_start does it for a .exe
# The program
#   session_start PROGRAM [WRAPPER...]  starts PROGRAM (a .exe under wine) from /, its output
#                                  to $SESSION_LOG; SESSION_PID is the process to wait for
#   session_handover               the about window first, the main window about four seconds
#                                  later in its place; sets SESSION_HANDOVER_MS (from the start)
#   session_main_window            waits for the main window; sets SESSION_MAIN and the place
#                                  of the form in it
#   session_quit                   Ctrl+Q in the main window; waits for the end, sets
#                                  SESSION_STATUS
#   session_quit_ok                the same; fails unless the exit code is 0
# Windows and input
#   session_window TITLE           the id of the shown window titled exactly TITLE, or nothing
#   session_wait_window TITLE      waits for it and prints its id
#   session_wait_gone TITLE        waits until no shown window has that title
#   session_focus WIN              gives WIN the X input focus
#   session_wait_focus WIN         waits until WIN has the X input focus (false after the limit)
#   session_wait_message           waits for a message box that takes the keys; prints its id
#   session_covering_windows       the shown windows that take the keys from the main window:
#                                  message boxes, the about window and open menus
#   session_point NAME             sets SESSION_X, SESSION_Y: where a click on control NAME goes
#                                  (its middle; a radio button's round mark), in form units
#   session_click NAME|"X Y"       a click there in the main window
#   session_move NAME|"X Y"        the pointer there, without a click
#   session_keys KEY...            xdotool key names, one press each
#   session_type TEXT              types TEXT (ASCII) key by key
#   session_fill NAME TEXT         replaces entry field NAME's text with TEXT
#   session_calculate LOW HIGH COUNT   a uniform request typed into the form, then Calculate
# The clipboard
#   session_copy KEYS [STOP]       presses KEYS and prints what they copied (carriage returns
#                                  removed), once the clipboard's owner has changed. A window
#                                  that shows meanwhile and takes the keys (a message box, the
#                                  about window, a menu) ends the wait at once: then it returns 1
#                                  with SESSION_COPY_ERROR when STOP is given, else fails. With
#                                  STOP, it also returns 1 early when the command STOP succeeds
#   session_read_output COUNT      the output area's text once it holds at least COUNT lines
#   session_field_text             the focused entry field's text, by Tab, Shift+Tab and Ctrl+C;
#                                  the field must hold text (an empty one copies nothing, which
#                                  no event tells apart from a copy still to come: ask
#                                  session_field_empty first where it may be empty)
#   session_field_empty            whether the focused entry field is empty (a 0 typed at its
#                                  end is all it then holds; the 0 is taken back)
# Checks on the form (checks.sh, shared with the Wayland harness)
#   expect_focused_text, expect_uniform_lines, expect_gaussian_lines, expect_handover, ...
#   session_set_clipboard TEXT     puts TEXT on the clipboard
#   session_clipboard              the clipboard's text as it stands
# xdotool itself
#   session_xdo COMMAND...         an input command (keys, clicks, focus), in order with the rest
#   session_query COMMAND...       a question (search, getwindowname, ...); prints the answer
#   session_xdo_sync               waits until every input command sent so far is carried out
#   session_xdo_restarts           how often an X error ended the input xdotool (the command
#                                  that caused it is dropped; the next xdotool takes the rest)
#
# The form's facts (FORM_TITLE, FORM_WIDTH, FORM_HEIGHT, ABOUT_TITLE, ABOUT_HANDOVER_MS,
# MESSAGE_TITLE, FORM_CONTROL) come from form_geometry.sh, which the program's own windows
# generate. Run one session alone with its script, for example:
#   bash tests/e2e/linux_e2e.sh build/linux/app/vardelume
# SESSION_LIMIT (seconds, default 60) bounds every wait; SESSION_XDO_TRACE=FILE logs each input
# command with its time, to follow a failure.

SESSION_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=form.sh
. "$SESSION_ROOT/tests/harness/form.sh"
CHECK_FAIL=session_fail
CHECK_PASS=session_pass
CHECK_FIELD_TEXT=session_field_text
CHECK_FIELD_EMPTY=session_field_empty
# shellcheck source=checks.sh
. "$SESSION_ROOT/tests/harness/checks.sh"
# shellcheck source=require.sh
. "$SESSION_ROOT/tests/harness/require.sh"
# shellcheck source=../../scripts/xvfb.sh
. "$SESSION_ROOT/scripts/xvfb.sh"

# The longest any wait goes on before it fails: far beyond what a loaded machine needs.
SESSION_LIMIT=${SESSION_LIMIT:-60}

# The program needs no session bus; where none runs, the toolkit would start one of its own that
# outlives the program (and that a tracer following children would wait for). An address that
# refuses the connection keeps it from doing so.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus"
unset WAYLAND_DISPLAY

session_now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

session_pass() {
    echo "ok   $*"
}

session_fail() {
    echo "FAIL: $*" >&2
    if [ -s "$SESSION_LOG" ]; then
        echo "the program's output:" >&2
        tail -n 40 "$SESSION_LOG" | sed 's/^/> /' >&2
    fi
    if [ -n "$SESSION_XVFB_PID" ] && ! kill -0 "$SESSION_XVFB_PID" 2>/dev/null; then
        echo "the X server has ended; its output:" >&2
        sed 's/^/> /' "$SESSION_WORK/xvfb.log" >&2
    fi
    # Called in a subshell (a helper whose output is being read), it ends the session too.
    [ "$BASHPID" = "$SESSION_SHELL" ] || kill -USR1 "$SESSION_SHELL" 2>/dev/null
    exit 1
}

session_on_exit() {
    SESSION_ON_EXIT+=("$1")
}

_session_end_process() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    wait "$pid" 2>/dev/null || true
}

# Everything the session started goes, the display last: the X clients left (xclip serving a
# text, a scratch window) end with it.
session_cleanup() {
    local command
    for command in "${SESSION_ON_EXIT[@]}"; do
        "$command" || true
    done
    if [ -n "$SESSION_PID" ] && kill -0 "$SESSION_PID" 2>/dev/null; then
        echo "ending the program left running (pid $SESSION_PID)" >&2
        [ -z "$SESSION_WRAPPED" ] || kill "$(_session_own_pid)" 2>/dev/null
        _session_end_process "$SESSION_PID"
    fi
    _session_end_process "$SESSION_MARKER_PID"
    session_xdo_stop
    [ -z "$SESSION_WINE" ] || wine_env_stop
    _session_end_process "$SESSION_WM_PID"
    _session_end_process "$SESSION_XVFB_PID"
    rm -rf "$SESSION_WORK" ${SESSION_WINE_DIR:+"$SESSION_WINE_DIR"}
}

# A fresh session: its own folder, no display or program yet. Sourcing the harness starts one;
# a subshell that runs a session beside others (each on its own display) starts its own.
session_init() {
    SESSION_WORK=$(mktemp -d)
    SESSION_LOG=$SESSION_WORK/program.log
    SESSION_XVFB_PID=""
    SESSION_WM_PID=""
    SESSION_WINE=""
    SESSION_WINE_DIR=""
    SESSION_PLATFORM=""
    SESSION_PROGRAM=""
    SESSION_WRAPPED=""
    SESSION_PID=""
    SESSION_STATUS=""
    SESSION_MAIN=""
    SESSION_ORIGIN_X=0
    SESSION_ORIGIN_Y=0
    SESSION_MARKER_PID=""
    SESSION_XDO_PID=""
    SESSION_ASK_PID=""
    SESSION_ON_EXIT=()
    SESSION_SHELL=$BASHPID
    unset DISPLAY
    trap session_cleanup EXIT
    trap 'exit 1' USR1
}

# --- The desktop --------------------------------------------------------------------------------

session_display() {
    require_tools Xvfb xdotool xclip
    VARDELUME_XVFB_LOG=$SESSION_WORK/xvfb.log vardelume_start_xvfb ||
        session_fail "could not start Xvfb"
    SESSION_XVFB_PID=$VARDELUME_STARTED_PID
    export DISPLAY=$VARDELUME_STARTED_DISPLAY
    session_xdo_start
}

# Ready once it has announced itself on the root window.
session_window_manager() {
    local deadline
    require_tools openbox xprop
    HOME=$SESSION_WORK XDG_CONFIG_HOME=$SESSION_WORK/config XDG_CACHE_HOME=$SESSION_WORK/cache \
        openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
        >"$SESSION_WORK/openbox.log" 2>&1 </dev/null {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
    SESSION_WM_PID=$!
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$SESSION_WM_PID" 2>/dev/null && [ "$(session_now_ms)" -lt "$deadline" ] || {
            cat "$SESSION_WORK/openbox.log" >&2
            session_fail "openbox did not take over the display"
        }
        sleep 0.05
    done
}

# Wine's clipboard and focus live in the prefix's desktop process, on the display that process
# was started on: each session has its own prefix, so that sessions can run side by side and no
# other program takes its clipboard. It is a copy of the template prefix, made beside the
# template, where the copy's system files can be links to the template's.
session_wine() {
    [ -z "$SESSION_WINE" ] || return 0
    [ -n "${DISPLAY:-}" ] || session_display
    local template=${VARDELUME_WINE_TEMPLATE:-$SESSION_ROOT/build/wine-template}
    mkdir -p "$(dirname "$template")"
    SESSION_WINE_DIR=$(mktemp -d "$(dirname "$template")/wine-session.XXXXXX")
    export WINEPREFIX="$SESSION_WINE_DIR/prefix"
    # shellcheck source=../../scripts/wine-env.sh
    . "$SESSION_ROOT/scripts/wine-env.sh" || session_fail "could not prepare wine in $WINEPREFIX"
    SESSION_WINE=1
}

# --- The program --------------------------------------------------------------------------------

session_start() {
    local program
    program=$(realpath -s "$1")
    shift
    [ -e "$program" ] || session_fail "no program at $program"
    SESSION_PROGRAM=$program
    SESSION_WRAPPED=${1:+yes}
    SESSION_MAIN=""
    : >>"$SESSION_LOG"
    SESSION_STARTED_MS=$(session_now_ms)
    if [[ $program == *.exe ]]; then
        SESSION_PLATFORM=windows
        session_wine
        # The loader becomes the program's process. From /: the program finds its pictures
        # beside itself, never in the current folder.
        (cd / && exec "$@" "$VARDELUME_WINE" "$program") >>"$SESSION_LOG" 2>&1 </dev/null \
            {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
    else
        SESSION_PLATFORM=linux
        (cd / && exec env QT_QPA_PLATFORM=xcb "$@" "$program") >>"$SESSION_LOG" 2>&1 </dev/null \
            {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
    fi
    SESSION_PID=$!
    _session_platform_facts
}

# What the toolkit decides and the form's table does not say: the Edit menu's title in the menu
# bar above the form ("x y", form units) and its items once it is open, which follow the
# toolkit's default fonts on a 96 dpi display; and where a message box's OK button lies: 50 px in
# from its right and 25 px above its bottom (right), or in its middle, 22 px above the bottom
# (centre).
declare -gA SESSION_MENU_ITEM_Y=()
_session_platform_facts() {
    if [ "$SESSION_PLATFORM" = linux ]; then
        SESSION_MENU_EDIT="56 -10"
        SESSION_MENU_ITEM_X=100
        SESSION_MENU_ITEM_Y=([undo]=10 [cut]=34 [copy]=56 [paste]=78 [clear]=100 [about]=122)
        SESSION_MESSAGE_OK=right
    else
        SESSION_MENU_EDIT="50 -10"
        SESSION_MENU_ITEM_X=77
        SESSION_MENU_ITEM_Y=([undo]=10 [cut]=36 [copy]=55 [paste]=74 [clear]=93 [about]=112)
        SESSION_MESSAGE_OK=centre
    fi
}

# The program's own process: with a wrapper (a tracer) around it, the wrapper's child.
_session_own_pid() {
    local own=""
    [ -z "$SESSION_WRAPPED" ] || own=$(pgrep -P "$SESSION_PID" -x -f "$SESSION_PROGRAM" | head -n 1)
    echo "${own:-$SESSION_PID}"
}

_session_check_running() {
    kill -0 "$SESSION_PID" 2>/dev/null || session_fail "the program ended ($1)"
}

# The about window is polled without pause from the program's start, and the main window after
# it. SESSION_HANDOVER_MS is a lower bound of the time from the program's start to the main
# window's appearance: to the last look that did not find the main window yet. The program's
# hand-over timer starts after it was launched, so expect_handover holds it to the timer's
# period however late a loaded machine maps the about window.
session_handover() {
    local about_seen last_absent look deadline
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until [ -n "$(session_window "$ABOUT_TITLE")" ]; do
        _session_check_running "before the about window \"$ABOUT_TITLE\" showed"
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "the about window \"$ABOUT_TITLE\" did not show within $SESSION_LIMIT s"
    done
    about_seen=$(session_now_ms)
    last_absent=$about_seen
    [ -z "$(session_window "$FORM_TITLE")" ] ||
        session_fail "the main window shows together with the about window"
    session_pass "the about window \"$ABOUT_TITLE\" shows first"
    deadline=$((about_seen + SESSION_LIMIT * 1000))
    while :; do
        look=$(session_now_ms)
        SESSION_MAIN=$(session_window "$FORM_TITLE")
        [ -z "$SESSION_MAIN" ] || break
        last_absent=$look
        _session_check_running "before its main window showed"
        [ "$look" -lt "$deadline" ] ||
            session_fail "the main window did not show within $SESSION_LIMIT s of the about window"
    done
    SESSION_HANDOVER_MS=$((last_absent - SESSION_STARTED_MS))
    session_wait_gone "$ABOUT_TITLE"
    _session_place_form
}

session_main_window() {
    SESSION_MAIN=$(session_wait_window "$FORM_TITLE")
    _session_place_form
}

# Without a window manager the X window is the toolkit's whole window: a frame of equal width
# left, right and below (none for Qt, wine's own for the Windows program), the caption and the
# menu bar on top. With one, the window found by its title is the program's own inside the
# manager's frame. The content area is the form's size, so its place follows from the geometry.
_session_place_form() {
    # shellcheck disable=SC2034 # the geometry's other fields
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$SESSION_MAIN")"
    SESSION_ORIGIN_X=$(((WIDTH - FORM_WIDTH) / 2))
    SESSION_ORIGIN_Y=$((HEIGHT - FORM_HEIGHT - SESSION_ORIGIN_X))
    if [ "$SESSION_ORIGIN_X" -lt 0 ] || [ "$SESSION_ORIGIN_Y" -lt 0 ]; then
        session_fail "the main window (${WIDTH}x$HEIGHT) is smaller than the form"
    fi
}

# Waits for the program's own process, not for a wrapper around it (a tracer waits for every
# process it follows); a wrapper still running once the program has ended is a failure of its own.
session_quit() {
    local own deadline
    own=$(_session_own_pid)
    session_focus "$SESSION_MAIN"
    session_xdo key ctrl+q
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while kill -0 "$own" 2>/dev/null; do
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "the program is still running $SESSION_LIMIT s after Ctrl+Q"
        sleep 0.05
    done
    while kill -0 "$SESSION_PID" 2>/dev/null; do
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "the program has ended, but its wrapper still waits for:" \
                "$(pgrep -a -P "$SESSION_PID" | tr '\n' ';')"
        sleep 0.05
    done
    SESSION_STATUS=0
    wait "$SESSION_PID" || SESSION_STATUS=$?
    SESSION_PID=""
}

session_quit_ok() {
    session_quit
    [ "$SESSION_STATUS" -eq 0 ] || session_fail "Ctrl+Q ended the program with exit code $SESSION_STATUS"
    session_pass "Ctrl+Q ended the program with exit code 0"
}

# --- Windows and input --------------------------------------------------------------------------

# The titles hold no character special to a regular expression; the pipe splits its commands at
# spaces, so a space of the title is written as a class.
session_window() {
    session_query search --onlyvisible --name "^${1// /[[:space:]]}\$" | head -n 1
}

session_wait_window() {
    local title=$1 deadline id
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until id=$(session_window "$title") && [ -n "$id" ]; do
        [ -z "$SESSION_PID" ] || _session_check_running "while a window \"$title\" was awaited"
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "no window \"$title\" within $SESSION_LIMIT s"
        sleep 0.02
    done
    echo "$id"
}

session_wait_gone() {
    local title=$1 deadline
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while [ -n "$(session_window "$title")" ]; do
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "the window \"$title\" is still shown after $SESSION_LIMIT s"
        sleep 0.02
    done
}

# A message box takes the keys once it shows: Qt gives it the X input focus itself (waited for
# here), wine keeps the X focus on the main window and hands the keys to the box.
session_wait_message() {
    local box
    box=$(session_wait_window "$MESSAGE_TITLE")
    if [ "$SESSION_PLATFORM" = linux ]; then
        session_wait_focus "$box" || session_fail "the message box did not take the focus"
    fi
    echo "$box"
}

# The toolkit titles its menus with the program's name, as it does the message boxes.
session_covering_windows() {
    session_query search --onlyvisible --name "^($MESSAGE_TITLE|$ABOUT_TITLE)\$"
}

# Through the input pipe when it runs: the server then handles the focus change before any key
# sent after it.
session_focus() {
    if [ -n "$SESSION_XDO_PID" ]; then
        session_xdo windowfocus "$1"
    else
        xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    fi
}

session_wait_focus() {
    local win=$1 deadline
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until [ "$(session_query getwindowfocus)" = "$win" ]; do
        [ "$(session_now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# A radio button takes a click on its round mark and caption, not on the bare rest of it.
session_point() {
    form_point "$1" || session_fail "the form has no control \"$1\""
    SESSION_X=$FORM_X
    SESSION_Y=$FORM_Y
}

# NAME|"X Y" into screen-free window coordinates of the main window.
_session_target() {
    if [ -n "${FORM_CONTROL[$1]:-}" ]; then
        session_point "$1"
    else
        read -r SESSION_X SESSION_Y <<<"$1"
    fi
    SESSION_WX=$((SESSION_X + SESSION_ORIGIN_X))
    SESSION_WY=$((SESSION_Y + SESSION_ORIGIN_Y))
}

session_click() {
    _session_target "$1"
    session_xdo mousemove --window "$SESSION_MAIN" "$SESSION_WX" "$SESSION_WY" click 1
}

session_double_click() {
    _session_target "$1"
    session_xdo mousemove --window "$SESSION_MAIN" "$SESSION_WX" "$SESSION_WY" click --repeat 2 1
}

session_move() {
    _session_target "$1"
    session_xdo mousemove --window "$SESSION_MAIN" "$SESSION_WX" "$SESSION_WY"
}

session_keys() {
    session_xdo key --delay 30 "$@"
}

# Types TEXT key by key by keysym name, which needs no quoting in a command.
declare -gA SESSION_KEYSYM=(
    [" "]=space ["+"]=plus [","]=comma [":"]=colon [";"]=semicolon ["!"]=exclam
    ["?"]=question ["*"]=asterisk ["("]=parenleft [")"]=parenright ["="]=equal
    ["_"]=underscore ["'"]=apostrophe ['"']=quotedbl ["@"]=at ["#"]=numbersign
    ["%"]=percent ["&"]=ampersand ["<"]=less [">"]=greater ["["]=bracketleft
    ["]"]=bracketright ["{"]=braceleft ["}"]=braceright ["|"]=bar ["~"]=asciitilde
    ["^"]=asciicircum ['$']=dollar ["-"]=minus ["."]=period ["/"]=slash ['\']=backslash
    ['`']=grave
)

session_type() {
    local text=$1 k c syms=()
    [ -n "$text" ] || return 0
    for ((k = 0; k < ${#text}; k++)); do
        c=${text:k:1}
        if [[ $c == [[:alnum:]] ]]; then
            syms+=("$c")
        elif [ -n "${SESSION_KEYSYM[$c]:-}" ]; then
            syms+=("${SESSION_KEYSYM[$c]}")
        else
            session_fail "session_type: no key for \"$c\""
        fi
    done
    session_xdo key --delay 5 "${syms[@]}"
}

# Replaces the text of entry field NAME: a click into it, then Tab and Shift+Tab, which come back
# to it with its whole text selected (an entry field refuses Ctrl+A, like every key but digits,
# "-", ".", "/", Backspace and Tab), then the typing.
session_fill() {
    session_click "$1"
    session_keys Tab shift+Tab
    session_type "$2"
}

# A uniform request: LOW HIGH COUNT typed into the form, then a click on Calculate.
session_calculate() {
    session_fill LowFld "$1"
    session_fill HighFld "$2"
    session_fill repsFld "$3"
    session_click CalcBtn
}

# --- The clipboard ------------------------------------------------------------------------------

readonly SESSION_MARKER="<nothing copied>"

session_clipboard() {
    timeout 30 xclip -o -selection clipboard 2>/dev/null || true
}

# X11's primary selection: the text last selected, which a middle click pastes.
session_primary() {
    timeout 30 xclip -o -selection primary 2>/dev/null || true
}

# xclip stays behind to serve the text: it must not hold the command pipe open.
session_set_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1 \
        {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&-
}

# A copy is seen as a change of the clipboard's owner: a marker is put there first by an xclip
# that stays in the foreground and ends when another client takes the clipboard. The keys are
# pressed once it answers for the clipboard; what they copied is read once it has ended. A
# window that takes the keys and was not there when they were pressed means they went to it:
# nothing will be copied, and the wait ends at once. With a second argument, a command that
# says when to stop waiting besides: then it prints nothing and returns 1.
SESSION_COPY_ERROR=""
session_copy() {
    local deadline before covering id looks=0
    # Keys sent earlier are carried out first: a copy among them then takes the clipboard before
    # the marker does, not after it.
    session_xdo_sync
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    # The program may still be handling such a copy: it then takes the clipboard from the marker
    # before the marker is seen, and the marker is put there again.
    until _session_offer_marker "$deadline"; do
        [ "$(session_now_ms)" -lt "$deadline" ] || session_fail "xclip did not take the clipboard"
    done
    before=" $(session_covering_windows | tr '\n' ' ') "
    # shellcheck disable=SC2086 # one word per key
    session_xdo key --delay 30 $1
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while kill -0 "$SESSION_MARKER_PID" 2>/dev/null; do
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "\"$1\" copied nothing within $SESSION_LIMIT s"
        SESSION_COPY_ERROR=""
        if [ -n "${2:-}" ] && "$2"; then
            SESSION_COPY_ERROR="\"$1\" was stopped by $2"
        elif ((++looks % 5 == 0)); then
            for id in $(session_covering_windows); do
                [[ $before == *" $id "* ]] && continue
                covering=$(xdotool getwindowname "$id" 2>/dev/null) || continue
                SESSION_COPY_ERROR="\"$1\" went to \"$covering\", which showed meanwhile"
                break
            done
        fi
        if [ -n "$SESSION_COPY_ERROR" ]; then
            _session_end_process "$SESSION_MARKER_PID"
            SESSION_MARKER_PID=""
            [ -n "${2:-}" ] || session_fail "$SESSION_COPY_ERROR"
            return 1
        fi
        sleep 0.02
    done
    wait "$SESSION_MARKER_PID" 2>/dev/null
    SESSION_MARKER_PID=""
    session_clipboard | tr -d '\r'
}

# Puts the marker on the clipboard; true once it is seen there, false when another client took
# the clipboard first or DEADLINE (ms) has passed.
_session_offer_marker() {
    _session_end_process "$SESSION_MARKER_PID"
    printf '%s' "$SESSION_MARKER" | xclip -i -quiet -selection clipboard >/dev/null 2>&1 \
        {SESSION_XDO_IN}>&- {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&- &
    SESSION_MARKER_PID=$!
    until [ "$(session_clipboard)" = "$SESSION_MARKER" ]; do
        kill -0 "$SESSION_MARKER_PID" 2>/dev/null && [ "$(session_now_ms)" -lt "$1" ] || return 1
        sleep 0.02
    done
}

# The output area's text, copied once it holds at least COUNT lines: the numbers of a run appear
# one at a time, and a copy made meanwhile holds those listed so far. A z typed at its end first
# makes every copy copy something, an empty area too; the z is left out of the text read (no
# line of numbers holds one), wherever a run's later lines put it.
session_read_output() {
    local count=$1 text deadline
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while :; do
        session_click RandomFld
        text=$(session_copy "ctrl+End z ctrl+a ctrl+c")
        text=${text//z/}
        [ "$(printf '%s' "$text" | grep -c .)" -lt "$count" ] &&
            [ "$(session_now_ms)" -lt "$deadline" ] || break
    done
    printf '%s\n' "$text"
}

# The focused field's whole text: Tab and Shift+Tab come back to it with its text selected.
session_field_text() {
    session_copy "Tab shift+Tab ctrl+c"
}

# An empty selection copies nothing, which no event tells apart from a copy still to come: a 0
# typed at the end of the field is all an empty field then holds.
session_field_empty() {
    local text
    text=$(session_copy "End 0 Tab shift+Tab ctrl+c")
    session_keys End BackSpace
    [ "$text" = 0 ]
}

# --- Many commands, fast ------------------------------------------------------------------------

# Two xdotools, each reading commands from a pipe: each xdotool process costs a new X connection
# and keyboard map, which is most of the time of a click. One takes the input (keys, clicks,
# focus), the other the questions (windows, their names, geometry and the focus). They are kept
# apart because an xdotool remembers the windows its last question found and sends later keys
# and clicks to the first of them with XSendEvent, which toolkits take differently from real
# input or not at all; the input one never asks about windows, so its keys and clicks are real
# (XTEST) input, going where the pointer and the focus are. Commands keep their order.
#
# An X error (a command for a window that has just closed) ends an xdotool, and xdotool reads its
# input in blocks: one that ends takes every command it had read with it. So the input commands
# go through a feeder (_session_xdo_feed), which hands them to the xdotool one at a time.
session_xdo_start() {
    _session_xdo_start_input
    _session_xdo_start_questions
}

# The session's shell holds the pipe open at both ends: a write never waits for the feeder, and
# a subshell writes to it as well.
_session_xdo_start_input() {
    local dir=$SESSION_WORK/xdo
    mkdir -p "$dir"
    rm -f "$dir/input"
    mkfifo "$dir/input"
    : >"$dir/restarts"
    exec {SESSION_XDO_IN}<>"$dir/input"
    _session_xdo_feed <"$dir/input" {SESSION_XDO_IN}>&- &
    SESSION_XDO_PID=$!
}

# Each command is followed by a question with a one-line answer (the screen's size, which leaves
# the xdotool's remembered windows alone): the answer says that the command is done, and that
# the server has reported any error it caused (a focus change's comes late). When no answer
# comes, an X error has ended the xdotool within that command: the command is dropped, a new
# xdotool takes the next, and the restarts file gets a line. A new xdotool first lets go of
# every key and the button: one that ended between the press and the release of a key leaves it
# down, and a modifier left down turns every later key into Ctrl+key; any other key left down
# makes the server drop its next press (only the release arrives), so "12" would come out as "1".
_session_xdo_feed() {
    local line xdo_pid=""
    trap '' PIPE
    while IFS= read -r line; do
        if [[ $line == "#done "* ]]; then
            : >"${line#"#done "}"
            continue
        fi
        if [ -z "$xdo_pid" ]; then
            coproc XDO { exec xdotool - 2>>"${SESSION_XDO_LOG:-/dev/null}"; }
            # shellcheck disable=SC2153 # set by coproc
            xdo_pid=$XDO_PID
            # shellcheck disable=SC2086,SC2116 # the keys on one line, one word each
            _session_xdo_done "keyup --delay 0 $(echo $SESSION_ALL_KEYS)" "mouseup 1" || true
        fi
        _session_xdo_done "$line" && continue
        wait "$xdo_pid" 2>/dev/null
        xdo_pid=""
        echo "$EPOCHREALTIME $line" >>"$SESSION_WORK/xdo/restarts"
    done
}

# Hands the feeder's xdotool COMMAND... and waits for the answer that follows them; false when
# the xdotool has ended meanwhile.
_session_xdo_done() {
    local answer
    # The shell closes a coprocess's ends once it has ended: then both fail.
    printf '%s\n' "$@" getdisplaygeometry 2>/dev/null 1>&"${XDO[1]}" || return 1
    while IFS= read -r answer 2>/dev/null <&"${XDO[0]}"; do
        [[ $answer =~ ^[0-9]+\ [0-9]+$ ]] && return 0
    done
    return 1
}

_session_xdo_start_questions() {
    local dir=$SESSION_WORK/xdo
    mkdir -p "$dir"
    rm -f "$dir/questions" "$dir/answers"
    mkfifo "$dir/questions" "$dir/answers"
    stdbuf -oL xdotool - <"$dir/questions" >"$dir/answers" 2>/dev/null {SESSION_XDO_IN}>&- &
    SESSION_ASK_PID=$!
    exec {SESSION_ASK_IN}>"$dir/questions"
    exec {SESSION_ASK_OUT}<"$dir/answers"
}

session_xdo_stop() {
    if [ -n "$SESSION_XDO_PID" ]; then
        exec {SESSION_XDO_IN}>&-
        _session_end_process "$SESSION_XDO_PID"
        SESSION_XDO_PID=""
    fi
    if [ -n "$SESSION_ASK_PID" ]; then
        exec {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&-
        _session_end_process "$SESSION_ASK_PID"
        SESSION_ASK_PID=""
    fi
}

# Waits until the input xdotool has carried out every command sent so far: the feeder marks a
# file once it reaches the line that names it.
SESSION_XDO_SYNCS=0
session_xdo_sync() {
    local mark deadline
    [ -n "$SESSION_XDO_PID" ] || return 0
    SESSION_XDO_SYNCS=$((SESSION_XDO_SYNCS + 1))
    mark=$SESSION_WORK/xdo/done.$BASHPID.$SESSION_XDO_SYNCS
    printf '#done %s\n' "$mark" >&"$SESSION_XDO_IN"
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    until [ -e "$mark" ]; do
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "the input xdotool did not carry out its commands within $SESSION_LIMIT s"
        sleep 0.01
    done
    rm -f "$mark"
}

# How often an X error ended the input xdotool (the failing command was dropped).
session_xdo_restarts() {
    local lines
    mapfile -t lines <"$SESSION_WORK/xdo/restarts"
    echo "${#lines[@]}"
}

# Every key the scripts press, one keysym per physical key (shifted characters share them).
SESSION_ALL_KEYS="Control_L Control_R Shift_L Shift_R Alt_L Alt_R 0 1 2 3 4 5 6 7 8 9
    a b c d e f g h i j k l m n o p q r s t u v w x y z minus equal bracketleft bracketright
    semicolon apostrophe grave backslash comma period slash space Return Escape Tab BackSpace
    Delete Insert Home End Left Right Up Down F1"

session_xdo() {
    [ -z "${SESSION_XDO_TRACE:-}" ] || echo "$EPOCHREALTIME $*" >>"$SESSION_XDO_TRACE"
    if [ -n "$SESSION_XDO_PID" ]; then
        printf '%s\n' "$*" >&"$SESSION_XDO_IN"
    else
        xdotool "$@"
    fi
}

# Hands one question to the other pipe. The pointer's location, asked for after it, marks the end
# of its answer, which may be nothing.
session_query() {
    local line answer=""
    if [ -z "$SESSION_ASK_PID" ]; then
        _session_ask_alone "$@"
        return 0
    fi
    # An xdotool started in a subshell (a helper whose output is read) would end with it: there
    # the question goes to an xdotool of its own, and the session's shell starts the pipe's anew.
    if ! kill -0 "$SESSION_ASK_PID" 2>/dev/null; then
        if [ "$BASHPID" != "$SESSION_SHELL" ]; then
            _session_ask_alone "$@"
            return 0
        fi
        exec {SESSION_ASK_IN}>&- {SESSION_ASK_OUT}<&-
        _session_end_process "$SESSION_ASK_PID"
        _session_xdo_start_questions
    fi
    # Each on a line of its own: a chain of commands prints nothing of a search but the last.
    if { printf '%s\ngetmouselocation\n' "$*" >&"$SESSION_ASK_IN"; } 2>/dev/null; then
        while IFS= read -r -t "$SESSION_LIMIT" line <&"$SESSION_ASK_OUT"; do
            case "$line" in
            "x:"*" y:"*" screen:"*)
                [ -z "$answer" ] || printf '%s' "$answer"
                return 0
                ;;
            *) answer+="$line"$'\n' ;;
            esac
        done
    fi
    # xdotool ended on an X error before its answer was whole (the next question starts it
    # again): the answer is lost, not empty.
    _session_ask_alone "$@"
}

# One question to an xdotool of its own. A search that meets a window closing meanwhile ends on
# an X error and says nothing of the windows that are there: the question is asked again.
_session_ask_alone() {
    local err=$SESSION_WORK/ask.$BASHPID.err answer deadline
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while :; do
        answer=$(xdotool "$@" 2>"$err") || true
        grep -q '^X Error' "$err" || break
        [ "$(session_now_ms)" -lt "$deadline" ] ||
            session_fail "xdotool $* met an X error each time for $SESSION_LIMIT s"
    done
    rm -f "$err"
    [ -z "$answer" ] || printf '%s\n' "$answer"
}

session_init
