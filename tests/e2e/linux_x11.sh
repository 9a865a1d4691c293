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
#   x11_clipboard               prints the clipboard's text ("" when nobody owns it)
#   x11_set_clipboard TEXT      puts TEXT on the clipboard (xclip keeps serving it)

# The form's content area; the window's frame and menu bar lie around and above it.
X11_CONTENT_WIDTH=${X11_CONTENT_WIDTH:-480}
X11_CONTENT_HEIGHT=${X11_CONTENT_HEIGHT:-540}
X11_XVFB_PID=""

x11_start_display() {
    local n=140 attempt tries
    for attempt in 1 2 3 4 5; do
        while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
            n=$((n + 1))
        done
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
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
    # The pattern is a regular expression: anchor it and escape nothing but what titles use.
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then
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
    local width height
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

x11_focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

x11_clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

x11_set_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard -loops 0 >/dev/null 2>&1
}
