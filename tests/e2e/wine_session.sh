# shellcheck shell=bash
# The Windows program under wine, driven with real X input. Source it; every helper fails loudly
# (message on stderr, non-zero status) rather than guess.
#
#   wine_session_start EXE       starts EXE under wine from an unrelated folder; sets WINE_PID
#                                (when the script ends, a trap ends the program, wine and Xvfb)
#   wine_wait_window TITLE SECS  waits until a window titled exactly TITLE is shown; prints its id
#   wine_wait_gone TITLE SECS    waits until no shown window has that title
#   wine_click WIN X Y           clicks at layout point X,Y of WIN's client area
#   wine_focus WIN               gives WIN the input focus (there is no window manager)
#   wine_wait_exit SECS          waits for the program to end; sets WINE_STATUS to its exit code
#   wine_clipboard               prints the clipboard's text as wine published it to X
#   now_ms                       milliseconds since the epoch
#   wine_open_program EXE        starts EXE and waits through the about window ("Untitled") for
#                                the main window four seconds later; sets WINE_MAIN to its id
#   wine_quit_program WIN        Ctrl+Q in WIN; fails unless the program ends with exit code 0

_wine_session_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# A wine prefix and an Xvfb of the session's own, so that no other program on a shared display
# takes the focus from the typed keys, and the clipboard is published to this display: wine's
# clipboard lives in the prefix's desktop process, on the display that process was started on.
export WINEPREFIX="${VARDELUME_E2E_WINEPREFIX:-$_wine_session_checkout/build/wine-e2e-prefix}"
unset DISPLAY
# shellcheck source=../../scripts/wine-env.sh
. "$_wine_session_checkout/scripts/wine-env.sh"
trap _wine_session_end EXIT

# The main window's client area in layout units (96 per inch).
WINE_CLIENT_WIDTH=480
WINE_CLIENT_HEIGHT=540
WINE_PID=""
WINE_STATUS=""
WINE_MAIN=""

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Ends the program if it still runs, then the prefix's wine processes and the private Xvfb.
_wine_session_end() {
    if [ -n "$WINE_PID" ] && kill -0 "$WINE_PID" 2>/dev/null; then
        echo "ending the program left running (pid $WINE_PID)" >&2
        kill "$WINE_PID" 2>/dev/null || true
    fi
    wine_env_stop
}

wine_session_start() {
    local exe=$1
    [ -f "$exe" ] || {
        echo "no program at $exe" >&2
        return 1
    }
    # The program finds its pictures beside itself, never in the current folder.
    (cd / && exec "$VARDELUME_WINE" "$exe" </dev/null) &
    WINE_PID=$!
}

wine_wait_window() {
    local title=$1 secs=$2 id
    # xdotool takes a regular expression; the titles here hold no special characters.
    id=$(timeout "$secs" xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null |
        head -n 1) || true
    if [ -z "$id" ]; then
        echo "no window \"$title\" within $secs s" >&2
        return 1
    fi
    echo "$id"
}

wine_wait_gone() {
    local title=$1 secs=$2 deadline
    deadline=$(($(now_ms) + secs * 1000))
    while [ -n "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]; do
        if [ "$(now_ms)" -gt "$deadline" ]; then
            echo "window \"$title\" still shown after $secs s" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Wine scales the program by the DPI it reports; Xvfb gives the default, 96.
_wine_dpi() {
    local value
    value=$("$VARDELUME_WINE" reg query 'HKCC\Software\Fonts' /v LogPixels 2>/dev/null |
        tr -d '\r' | sed -n 's/.*REG_DWORD *//p')
    echo $((${value:-96}))
}

# Without a window manager the X window is the whole Windows window: wine's frame, equally wide
# left, right and below, with the caption and the menu bar on top. The client area's size is
# known, so its place follows from the X window's geometry.
wine_click() {
    local win=$1 x=$2 y=$3 dpi border top WIDTH HEIGHT X Y SCREEN WINDOW
    dpi=${WINE_DPI:=$(_wine_dpi)}
    eval "$(xdotool getwindowgeometry --shell "$win")"
    border=$(((WIDTH - WINE_CLIENT_WIDTH * dpi / 96) / 2))
    top=$((HEIGHT - WINE_CLIENT_HEIGHT * dpi / 96 - border))
    if [ "$border" -lt 0 ] || [ "$top" -lt 0 ]; then
        echo "window $win (${WIDTH}x$HEIGHT) is smaller than its client area" >&2
        return 1
    fi
    xdotool mousemove --sync $((X + border + x * dpi / 96)) $((Y + top + y * dpi / 96)) click 1
}

wine_focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

wine_wait_exit() {
    local secs=$1 deadline
    deadline=$(($(now_ms) + secs * 1000))
    while kill -0 "$WINE_PID" 2>/dev/null; do
        if [ "$(now_ms)" -gt "$deadline" ]; then
            echo "the program still runs after $secs s" >&2
            return 1
        fi
        sleep 0.1
    done
    WINE_STATUS=0
    wait "$WINE_PID" || WINE_STATUS=$?
    WINE_PID=""
}

wine_clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true
}

wine_open_program() {
    local about_shown waited
    wine_session_start "$1" || return 1
    wine_wait_window Untitled 60 >/dev/null || return 1
    about_shown=$(now_ms)
    WINE_MAIN=$(wine_wait_window "Random Number Generator" 30) || return 1
    waited=$(($(now_ms) - about_shown))
    # The about window stays for 4 s; the poll that saw it may have come a little late.
    if [ $waited -lt 3000 ]; then
        echo "the main window came $waited ms after the about window" >&2
        return 1
    fi
    wine_wait_gone Untitled 5 || return 1
    echo "main window after $waited ms"
}

wine_quit_program() {
    wine_focus "$1"
    xdotool key ctrl+q
    wine_wait_exit 30 || return 1
    if [ "$WINE_STATUS" -ne 0 ]; then
        echo "the program exited with $WINE_STATUS" >&2
        return 1
    fi
}
