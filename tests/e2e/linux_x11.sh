# shellcheck shell=bash
# Real X input for the end-to-end scripts: a private Xvfb, windows found by title, clicks at
# layout positions and the clipboard. Source it; the functions fail loudly rather than guess.
#
#   x11_start_display           starts Xvfb on a free display, exports DISPLAY, sets X11_XVFB_PID
#   x11_stop_display            ends that Xvfb
#   x11_window TITLE            id of the visible window titled exactly TITLE (empty if none)
#   x11_now_ms                  milliseconds since the epoch
#   x11_wait_window TITLE SECS  waits for it; prints its id or fails
#   x11_wait_gone TITLE SECS    waits until no visible window has that title
#   x11_content_origin WIN      sets X11_ORIGIN_X/Y: where layout unit 0,0 of WIN lies in it
#   x11_click WIN X Y           moves the pointer to layout point X,Y of WIN and clicks
#   x11_focus WIN               gives WIN the X input focus (there is no window manager)
#   x11_quit WIN PID SECS       presses Ctrl+Q in WIN and waits up to SECS for the program PID
#                               (a child of the caller) to end; sets X11_EXIT_CODE, empty when
#                               it is still running
#   x11_clipboard               prints the clipboard's text ("" when nobody owns it)
#   x11_set_clipboard TEXT      puts TEXT on the clipboard (xclip keeps serving it)
#   x11_copied_by KEYS          presses KEYS (xdotool key names) and prints what they copied
#   x11_xdo_start, x11_xdo_stop one xdotool that takes commands through a pipe (fast); start
#                               it after the program under test, which would inherit the pipe
#   x11_xdo COMMAND...          an xdotool command, through the pipe when it runs
#   x11_query COMMAND...        the same, printing the command's output
#   x11_type TEXT               types TEXT (ASCII) key by key

# The form's content area; the window's frame and menu bar lie around and above it.
X11_CONTENT_WIDTH=${X11_CONTENT_WIDTH:-480}
X11_CONTENT_HEIGHT=${X11_CONTENT_HEIGHT:-540}
X11_XVFB_PID=""

# The program needs no session bus; where none runs, the toolkit would start one of its own that
# outlives the program. An address that refuses the connection keeps it from doing so.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus"

x11_start_display() {
    local n=140 tries _
    for _ in 1 2 3 4 5; do
        while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
            n=$((n + 1))
        done
        # -noreset: programs start one after another on it (see tests/faults/program_session.sh).
        Xvfb ":$n" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
        X11_XVFB_PID=$!
        # Ready once a client gets an answer, not when the socket appears.
        tries=0
        while kill -0 "$X11_XVFB_PID" 2>/dev/null && [ $tries -lt 200 ]; do
            if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.05
            tries=$((tries + 1))
        done
        # Another run may have taken the same number meanwhile: try the next one.
        x11_stop_display
        n=$((n + 1))
    done
    echo "could not start Xvfb" >&2
    return 1
}

x11_stop_display() {
    if [ -n "$X11_XVFB_PID" ]; then
        kill "$X11_XVFB_PID" 2>/dev/null || true
        wait "$X11_XVFB_PID" 2>/dev/null || true
        X11_XVFB_PID=""
    fi
}

x11_window() {
    local title=$1 id
    # Script commands are split at spaces: a dot stands for each space of the title.
    for id in $(x11_query search --onlyvisible --name "^${title// /.}\$"); do
        if [ "$(x11_query getwindowname "$id")" = "$title" ]; then
            echo "$id"
            return 0
        fi
    done
}

x11_now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

x11_wait_window() {
    local title=$1 limit=$2 deadline id
    deadline=$(($(x11_now_ms) + limit * 1000))
    while :; do
        id=$(x11_window "$title")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        if [ "$(x11_now_ms)" -gt "$deadline" ]; then
            echo "no window \"$title\" within $limit s" >&2
            return 1
        fi
        sleep 0.05
    done
}

x11_wait_gone() {
    local title=$1 limit=$2 deadline
    deadline=$(($(x11_now_ms) + limit * 1000))
    while [ -n "$(x11_window "$title")" ]; do
        if [ "$(x11_now_ms)" -gt "$deadline" ]; then
            echo "window \"$title\" still shown after $limit s" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Without a window manager the X window is the toolkit's whole window: a frame of equal width
# left, right and below (none for Qt, wine's own for the Windows build), the caption and menu
# bar on top. The content area is the form's size, so the rest follows from the geometry.
x11_content_origin() {
    # shellcheck disable=SC2034 # the geometry's other fields, kept local
    local WINDOW X Y WIDTH HEIGHT SCREEN width height
    eval "$(xdotool getwindowgeometry --shell "$1")"
    width=$WIDTH
    height=$HEIGHT
    X11_ORIGIN_X=$(((width - X11_CONTENT_WIDTH) / 2))
    X11_ORIGIN_Y=$((height - X11_CONTENT_HEIGHT - X11_ORIGIN_X))
    if [ "$X11_ORIGIN_X" -lt 0 ] || [ "$X11_ORIGIN_Y" -lt 0 ]; then
        echo "window $1 (${width}x$height) is smaller than the form" >&2
        return 1
    fi
}

x11_click() {
    xdotool mousemove --window "$1" $(($2 + X11_ORIGIN_X)) $(($3 + X11_ORIGIN_Y)) click 1
}

# Through the input pipe when it runs: the server then handles the focus change before any
# key sent after it, without waiting here.
x11_focus() {
    if [ -n "$X11_XDO_PID" ]; then
        x11_xdo windowfocus "$1"
    else
        xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    fi
}

x11_quit() {
    local win=$1 pid=$2 seconds=$3 end
    X11_EXIT_CODE=""
    x11_focus "$win"
    xdotool key ctrl+q
    end=$(($(x11_now_ms) + seconds * 1000))
    while kill -0 "$pid" 2>/dev/null && [ "$(x11_now_ms)" -lt "$end" ]; do
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && return 0
    X11_EXIT_CODE=0
    wait "$pid" || X11_EXIT_CODE=$?
}

x11_clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# xclip stays behind to serve the text: it must not hold the command pipe open.
x11_set_clipboard() {
    if [ -n "$X11_XDO_PID" ]; then
        printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1 \
            {X11_XDO_IN}>&- {X11_XDO_OUT}<&-
    else
        printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    fi
}

# The copy reaches the clipboard asynchronously: a marker put there first is waited away. Prints
# the copied text without carriage returns, or nothing when the keys copied nothing in 2 s.
x11_copied_by() {
    local marker="<nothing copied>" text tries=0
    x11_set_clipboard "$marker"
    # shellcheck disable=SC2086 # one word per key
    xdotool key --delay 40 $1
    while text=$(x11_clipboard) && [ "$text" = "$marker" ] && [ $tries -lt 40 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    [ "$text" != "$marker" ] || text=""
    printf '%s' "$text" | tr -d '\r'
}

# One xdotool for many commands, read from a pipe: each xdotool process costs a new X
# connection and keyboard map, which is most of the time of a click. Commands keep their order.
# An X error (a command for a window that has just closed) ends xdotool; the next command then
# starts a new one, and X11_XDO_RESTARTS counts how often that happened. Its input is read
# unbuffered, so that an xdotool that ends takes no later commands with it.
X11_XDO_PID=""
X11_XDO_RESTARTS=0

x11_xdo_start() {
    # A write to the pipe of an xdotool that has just ended must fail, not end this shell.
    trap '' PIPE
    X11_XDO_DIR=$(mktemp -d)
    mkfifo "$X11_XDO_DIR/in" "$X11_XDO_DIR/out"
    stdbuf -i0 -oL xdotool - <"$X11_XDO_DIR/in" >"$X11_XDO_DIR/out" 2>>"${X11_XDO_LOG:-/dev/null}" &
    X11_XDO_PID=$!
    exec {X11_XDO_IN}>"$X11_XDO_DIR/in"
    exec {X11_XDO_OUT}<"$X11_XDO_DIR/out"
}

x11_xdo_stop() {
    [ -n "$X11_XDO_PID" ] || return 0
    exec {X11_XDO_IN}>&- {X11_XDO_OUT}<&-
    kill "$X11_XDO_PID" 2>/dev/null || true
    wait "$X11_XDO_PID" 2>/dev/null || true
    X11_XDO_PID=""
    rm -rf "$X11_XDO_DIR"
}

# Every key the scripts press, one keysym per physical key (shifted characters share them).
X11_ALL_KEYS="Control_L Control_R Shift_L Shift_R Alt_L Alt_R 0 1 2 3 4 5 6 7 8 9
    a b c d e f g h i j k l m n o p q r s t u v w x y z minus equal bracketleft bracketright
    semicolon apostrophe grave backslash comma period slash space Return Escape Tab BackSpace
    Delete Insert Home End Left Right Up Down F1"

# An xdotool that ended between the press and the release of a key leaves that key down. A
# modifier left down turns every later key into Ctrl+key; any other key left down makes the
# server drop its next press (only the release arrives), so a typed "12" would come out as "1".
# The new one lets go of every key and the button first.
x11_xdo_restart() {
    x11_xdo_stop
    X11_XDO_RESTARTS=$((X11_XDO_RESTARTS + 1))
    x11_xdo_start
    # shellcheck disable=SC2086 # one word per key
    printf '%s\n' "keyup $(echo $X11_ALL_KEYS)" "mouseup 1" >&"$X11_XDO_IN" 2>/dev/null || true
}

# Hands one line to the pipe, restarting xdotool once when it has gone.
x11_xdo_send() {
    kill -0 "$X11_XDO_PID" 2>/dev/null || x11_xdo_restart
    { printf '%s\n' "$@" >&"$X11_XDO_IN"; } 2>/dev/null && return 0
    x11_xdo_restart
    { printf '%s\n' "$@" >&"$X11_XDO_IN"; } 2>/dev/null
}

# Sends one command (words split at spaces); without the pipe, runs xdotool itself.
x11_xdo() {
    if [ -n "$X11_XDO_PID" ]; then
        x11_xdo_send "$*"
    else
        xdotool "$@"
    fi
}

# Sends one command and prints what it printed. The pointer's location, asked for after it,
# marks the end of its output, which may be nothing.
x11_query() {
    local line
    if [ -z "$X11_XDO_PID" ]; then
        xdotool "$@" 2>/dev/null || true
        return 0
    fi
    x11_xdo_send "$*" getmouselocation || return 0
    while IFS= read -r -t 30 line <&"$X11_XDO_OUT"; do
        case "$line" in
        "x:"*" y:"*" screen:"*) return 0 ;;
        *) echo "$line" ;;
        esac
    done
    # xdotool ended on an X error before answering: the next command starts it again.
    return 0
}

# Types TEXT key by key by keysym name, which needs no quoting in a command.
declare -A X11_KEYSYM=(
    [" "]=space ["+"]=plus [","]=comma [":"]=colon [";"]=semicolon ["!"]=exclam
    ["?"]=question ["*"]=asterisk ["("]=parenleft [")"]=parenright ["="]=equal
    ["_"]=underscore ["'"]=apostrophe ['"']=quotedbl ["@"]=at ["#"]=numbersign
    ["%"]=percent ["&"]=ampersand ["<"]=less [">"]=greater ["["]=bracketleft
    ["]"]=bracketright ["{"]=braceleft ["}"]=braceright ["|"]=bar ["~"]=asciitilde
    ["^"]=asciicircum ['$']=dollar ["-"]=minus ["."]=period ["/"]=slash ['\']=backslash
    ['`']=grave
)

x11_type() {
    local text=$1 k c syms=()
    [ -n "$text" ] || return 0
    for ((k = 0; k < ${#text}; k++)); do
        c=${text:k:1}
        if [[ $c == [[:alnum:]] ]]; then
            syms+=("$c")
        elif [ -n "${X11_KEYSYM[$c]:-}" ]; then
            syms+=("${X11_KEYSYM[$c]}")
        else
            echo "x11_type: no key for \"$c\"" >&2
            return 1
        fi
    done
    x11_xdo key --delay 5 "${syms[@]}"
}
