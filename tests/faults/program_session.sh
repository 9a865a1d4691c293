# Drives the built program as a user would, on a private X display: Xvfb for the screen,
# xdotool for keys and clicks, xclip for the clipboard. Sourced by the fault scripts.
#
#   session_require TOOL...           exits with 77 (test skipped) when a tool is missing
#   session_display                   starts Xvfb on a free display and exports DISPLAY
#   session_start DIR [WRAPPER...]    starts DIR/vardelume (under WRAPPER), stderr to DIR/stderr
#   session_main_window               waits for the main window; sets WINDOW and MENU_HEIGHT
#   session_calculate LOW HIGH COUNT  types a uniform request and clicks Calculate
#   session_output                    prints the output area's text, by Select All and Copy
#   session_quit                      presses Ctrl+Q, waits for the end; sets PROGRAM_STATUS
#
# The main window's form is 480 x 540 layout units under the menu bar; at the display's scale
# of 1 a unit is a pixel, so the controls are found at the places the form gives them.

PROGRAM_PID=
XVFB_PID=
XVFB_LOG=
WINDOW=
MENU_HEIGHT=0
PROGRAM_STATUS=
SESSION_DIR=
SESSION_WRAPPER=()

# Where no session bus runs, the toolkit would start one of its own (dbus-launch --autolaunch)
# that outlives the program, and a tracer that follows children would wait for it for ever. The
# program needs no bus: it is given an address that refuses the connection at once.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus"

# A failure shows what the program itself printed, if anything.
session_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$SESSION_DIR" ] && [ -s "$SESSION_DIR/stderr" ]; then
        echo "the program's error output:" >&2
        sed 's/^/> /' "$SESSION_DIR/stderr" >&2
    fi
    if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "the X server has ended; its output:" >&2
        sed 's/^/> /' "$XVFB_LOG" >&2
    fi
    exit 1
}

session_require() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

session_cleanup() {
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill "$PROGRAM_PID" 2>/dev/null
        wait "$PROGRAM_PID" 2>/dev/null
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    [ -z "$XVFB_LOG" ] || rm -f "$XVFB_LOG"
}
trap session_cleanup EXIT

# Another test may start its own Xvfb at the same moment: a display whose server does not come
# up is passed over. -noreset: the scripts start one program after another, and a server that
# resets when its last client leaves may not take the next program's connection.
session_display() {
    local n tries
    XVFB_LOG=$(mktemp)
    for n in $(seq 91 160); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -noreset -screen 0 1024x768x24 -nolisten tcp >"$XVFB_LOG" 2>&1 &
        XVFB_PID=$!
        for tries in $(seq 50); do
            if ! kill -0 "$XVFB_PID" 2>/dev/null; then
                break
            fi
            if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    done
    session_fail "no X display could be started"
}

session_start() {
    local dir=$1
    shift
    SESSION_DIR=$dir
    SESSION_WRAPPER=("$@")
    (cd "$dir" && exec env QT_QPA_PLATFORM=xcb "$@" "$dir/vardelume" 2>"$dir/stderr") &
    PROGRAM_PID=$!
}

# The about window comes first and hands over after four seconds.
session_main_window() {
    local tries height refused=0
    WINDOW=
    for tries in $(seq 300); do
        WINDOW=$(xdotool search --onlyvisible --name '^Random Number Generator$' 2>/dev/null |
                 head -n 1)
        [ -n "$WINDOW" ] && break
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            # The display turning a connection away is the test machine's fault, not the
            # program's: it gets one more start. Any other early end is a failure.
            if ((refused == 0)) && grep -q 'could not connect to display' "$SESSION_DIR/stderr"; then
                refused=1
                echo "note: the X server refused the program's connection; starting it again" >&2
                wait "$PROGRAM_PID" 2>/dev/null
                sleep 0.5
                session_start "$SESSION_DIR" "${SESSION_WRAPPER[@]}"
                continue
            fi
            session_fail "the program ended before its main window showed"
        fi
        sleep 0.1
    done
    [ -n "$WINDOW" ] || session_fail "the main window did not show within 30 s"
    height=$(xdotool getwindowgeometry --shell "$WINDOW" | sed -n 's/^HEIGHT=//p')
    MENU_HEIGHT=$((height - 540))
    [ "$MENU_HEIGHT" -ge 0 ] || session_fail "the main window is $height pixels high"
    # Without a window manager the keyboard goes where the pointer is.
    xdotool mousemove --window "$WINDOW" 240 $((MENU_HEIGHT + 90))
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    sleep 0.3
}

# A click at a point of the form (layout units, below the menu bar).
session_click() {
    xdotool mousemove --window "$WINDOW" "$1" $(($2 + MENU_HEIGHT)) click 1
    sleep 0.2
}

# The entry fields refuse Ctrl+A like every key but digits, "-", ".", "/", Backspace and Tab; Tab
# and Shift+Tab come back to the field with its whole text selected, which the typing replaces.
session_type_into() {
    session_click "$1" "$2"
    xdotool key Tab shift+Tab
    xdotool type --delay 30 "$3"
    sleep 0.2
}

session_calculate() {
    session_type_into 140 254 "$1" # LowFld
    session_type_into 140 284 "$2" # HighFld
    session_type_into 257 138 "$3" # repsFld
    session_click 75 500          # CalcBtn
    sleep 0.5
}

# Copied text carries "\n" breaks; each line is printed on its own.
session_output() {
    session_click 385 290 # RandomFld
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# Waits for the program's own process, not for a wrapper around it (a tracer waits for every
# process it follows); a wrapper still running once the program has ended is a failure of its own.
session_quit() {
    local tries own
    own=$(pgrep -x -f "$SESSION_DIR/vardelume" | head -n 1)
    [ -n "$own" ] || own=$PROGRAM_PID
    xdotool mousemove --window "$WINDOW" 240 $((MENU_HEIGHT + 90))
    xdotool key ctrl+q
    for tries in $(seq 100); do
        kill -0 "$own" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$own" 2>/dev/null; then
        session_fail "the program is still running 10 s after Ctrl+Q"
    fi
    for tries in $(seq 50); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$PROGRAM_PID" 2>/dev/null; then
        session_fail "the program has ended, but ${SESSION_WRAPPER[0]:-its launcher} still waits 5 s later for: $(pgrep -a -P "$PROGRAM_PID" | tr '\n' ';')"
    fi
    PROGRAM_STATUS=0
    wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
    PROGRAM_PID=
}
