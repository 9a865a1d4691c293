# shellcheck shell=bash
# A private Wayland desktop for the end-to-end scripts: sway (headless) with its Xwayland, a
# PulseAudio server whose only sink is a null sink, a virtual keyboard and a virtual pointer, all
# run as an unprivileged user of their own with a runtime folder of their own. Source it.
# WL_DESKTOP=gnome or kwin, set before wl_setup, puts GNOME Shell or KWin (headless, with
# buses of their own) in sway's place (wayland_desktops.sh); the functions below serve all three.
#
#   require_tools TOOL...       exits with 77 (test skipped) when a tool is missing
#   wl_setup WORK_DIR           makes the user (when run as root) and the session's folders
#   wl_start_compositor         starts sway; sets WL_OUTPUT_WIDTH/HEIGHT (logical units)
#   wl_scale FACTOR             scales the output (pictures at 2x from a factor of 2)
#   wl_start_sound              starts PulseAudio with the null sink "vardelume_bell"
#   wl_record_start             records the sink's monitor until the session ends
#   wl_record_mark              prints a mark of the recording's present end
#   wl_record_peak MARK SECS    waits SECS, then prints the loudest sample recorded since MARK
#   wl_record_quiet [SECS]      waits up to SECS until the last 0.2 s recorded are silent
#   wl_record_heard MARK LEVEL [SECS]
#                               waits up to SECS for a sample of LEVEL or louder since MARK;
#                               prints the loudest sample since MARK
#   wl_run CMD...               runs a command as the session's user, in the session
#   wl_start_program DIR [--x11] [WRAPPER...]
#                               starts DIR/$WL_PROGRAM_NAME (vardelume unless set) on Wayland (or
#                               Xwayland); sets WL_PROGRAM_PID
#   wl_views                    sway's windows, one JSON object a line
#   wl_view TITLE               the window titled exactly TITLE (JSON), empty when none
#   wl_wait_view TITLE [SECS]   waits for it; prints it or fails
#   wl_wait_gone TITLE [SECS]   waits until no window has that title
#   wl_focused_title            the title of the window that has the keyboard focus
#   expect_focus_on TITLE       waits until the window titled TITLE has the keyboard focus
#   wl_form_origin TITLE        sets WL_FORM_X/Y: where layout point 0,0 of the form lies on the
#                               output, and WL_MENU_Y: the middle of the menu bar
#   wl_click X Y                the pointer to X,Y of the output, and a left click
#   wl_click_control NAME       a click on the form's control NAME (after wl_form_origin)
#   wl_keys WTYPE_ARGS...       keys through a short-lived virtual keyboard (wtype's arguments)
#   wl_copied_by WTYPE_ARGS...  presses the keys and prints what they put on the clipboard
#   wl_field_text               the focused entry field's whole text
#   wl_read_output COUNT        the output area's text once it holds at least COUNT lines
#   wl_quit [SECS]              Ctrl+Q, then waits for the program; sets WL_EXIT_CODE ("" when
#                               it is still running)
#   wl_wait_end [SECS]          waits for the program to end; sets WL_EXIT_CODE likewise
#   wl_x11_display              joins sway's Xwayland: X11 tools and --x11 programs use it
#   wl_x11_window TITLE         the X11 window id of the Xwayland window titled TITLE
#   wl_x11_watch_bells          starts xkbevd, which writes every X11 bell to WL_DIR/bells.log
#   wl_x11_bells                how many bells the X server has rung since
#   wl_cleanup                  ends everything the session started
# and the checks on the form that every scripted session makes (../harness/checks.sh):
#   expect_focused_text, expect_gaussian_lines, expect_handover, ...

# The longest any wait for something that must come goes on, SECS where a wait takes them: far
# beyond a loaded machine's need.
WL_LIMIT=${WL_LIMIT:-60}

CHECK_FAIL=wl_fail
CHECK_PASS=wl_pass
CHECK_FIELD_TEXT=wl_field_text
# shellcheck source=../harness/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/checks.sh"
# shellcheck source=../harness/require.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/require.sh"
# shellcheck source=wayland_desktops.sh
. "$(dirname "${BASH_SOURCE[0]}")/wayland_desktops.sh"

WL_DESKTOP=${WL_DESKTOP:-sway}
WL_USER=vardelume-test
WL_DIR=""
WL_BEGAN=0
WL_SWAY_PID=""
WL_PULSE_PID=""
WL_KEEPER_PID=""
WL_POINTER_PID=""
WL_RECORD_PID=""
WL_XKBEVD_PID=""
WL_PROGRAM_PID=""
WL_EXIT_CODE=""
WL_AS=()

wl_fail() {
    echo "FAIL: $*" >&2
    local log
    for log in program sway gnome kwin agent pulse; do
        if [ -n "$WL_DIR" ] && [ -s "$WL_DIR/$log.log" ]; then
            echo "--- $log.log (last lines):" >&2
            tail -n 15 "$WL_DIR/$log.log" | sed 's/^/> /' >&2
        fi
    done
    exit 1
}

# Each check says when it passed, in ms since the session's set-up began.
wl_pass() { echo "ok   $* [$(($(wl_now_ms) - WL_BEGAN))]"; }

wl_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# sway will not run as root. Run as root, the session gets a system user of its own (made once,
# kept for later runs); run as anyone else, it runs as that user. The user reads the program
# through WORK_DIR, which any user may enter, wherever the build lies.
wl_setup() {
    WL_BEGAN=$(wl_now_ms)
    WL_DIR=$1
    mkdir -p "$WL_DIR/runtime" "$WL_DIR/home"
    chmod 755 "$WL_DIR"
    if [ "$(id -u)" -eq 0 ]; then
        # The sessions run side by side, and two useradds of one name at the same moment can
        # both go ahead: one session's folders went to a user id that the other's useradd then
        # replaced. Only one session at a time looks for the user and makes it.
        (
            flock 9
            id -u "$WL_USER" >/dev/null 2>&1 ||
                useradd --system --user-group --no-create-home --home-dir /nonexistent \
                    --shell /usr/sbin/nologin "$WL_USER"
        ) 9>/tmp/vardelume-test-user.lock || wl_fail "could not make the user $WL_USER"
        chown "$WL_USER:" "$WL_DIR/runtime" "$WL_DIR/home"
        WL_AS=(setpriv "--reuid=$WL_USER" "--regid=$WL_USER" --clear-groups)
    fi
    chmod 700 "$WL_DIR/runtime"
    wl_prefix
}

# Only what the session sets: nothing of the caller's environment leaks in. The session needs no
# D-Bus; an address that refuses the connection keeps the toolkit and the sound server from
# starting a bus of their own that would outlive the test. WL_PREFIX runs a command so; started
# in the background with it, the command's process id is $!, as each step execs the next.
wl_prefix() {
    WL_PREFIX=("${WL_AS[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$WL_DIR/home"
        XDG_RUNTIME_DIR="$WL_DIR/runtime" WAYLAND_DISPLAY=wayland-1
        DBUS_SESSION_BUS_ADDRESS="${WL_SESSION_BUS:-unix:path=/dev/null/no-session-bus}")
    [ -z "${WL_CURRENT_DESKTOP:-}" ] || WL_PREFIX+=(XDG_CURRENT_DESKTOP="$WL_CURRENT_DESKTOP")
    [ -z "${WL_SWAYSOCK:-}" ] || WL_PREFIX+=(SWAYSOCK="$WL_SWAYSOCK")
    [ -z "${WL_DISPLAY:-}" ] || WL_PREFIX+=(DISPLAY="$WL_DISPLAY")
}

wl_run() {
    "${WL_PREFIX[@]}" "$@"
}

wl_start_compositor() {
    case $WL_DESKTOP in
    gnome) wl_start_gnome ;;
    kwin) wl_start_kwin ;;
    *) wl_start_sway ;;
    esac
}

wl_start_sway() {
    local deadline
    cat >"$WL_DIR/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x1024 position 0 0 scale 1
focus_follows_mouse no
xwayland enable
CONF
    (cd "$WL_DIR" && exec "${WL_AS[@]}" env -i PATH=/usr/bin:/bin HOME="$WL_DIR/home" \
        XDG_RUNTIME_DIR="$WL_DIR/runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$WL_DIR/sway.conf" >"$WL_DIR/sway.log" 2>&1) &
    WL_SWAY_PID=$!
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until [ -S "$WL_DIR/runtime/wayland-1" ] &&
        WL_SWAYSOCK=$(ls "$WL_DIR"/runtime/sway-ipc.*.sock 2>/dev/null) && wl_prefix &&
        wl_run swaymsg -t get_version >/dev/null 2>&1; do
        kill -0 "$WL_SWAY_PID" 2>/dev/null || wl_fail "sway ended at start-up"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "sway did not answer within $WL_LIMIT s"
        sleep 0.05
    done
    wl_output_size
    # One keyboard for the whole session: a window loses the keyboard focus when the seat's last
    # keyboard goes, and every wtype takes its own keyboard away when it ends.
    "${WL_PREFIX[@]}" wtype -s 3600000 >/dev/null 2>&1 &
    WL_KEEPER_PID=$!
    wl_start_pointer
}

wl_output_size() {
    local size
    size=$(wl_run swaymsg -t get_outputs -r | jq -r '.[0].rect | "\(.width) \(.height)"')
    read -r WL_OUTPUT_WIDTH WL_OUTPUT_HEIGHT <<<"$size"
}

wl_scale() {
    wl_run swaymsg output HEADLESS-1 scale "$1" >/dev/null || wl_fail "sway did not scale its output"
    wl_output_size
}

# The pointer takes one command a line and answers each with "ok" once sway has handled it. On
# GNOME and KWin the same client (SCRIPT, with ARGS) takes keys and questions as well.
wl_start_pointer() {
    local script=${1:-virtual_pointer.py} here line deadline
    shift || true
    here=$(dirname "${BASH_SOURCE[0]}")
    mkfifo "$WL_DIR/pointer.in" "$WL_DIR/pointer.out"
    chmod 666 "$WL_DIR/pointer.in" "$WL_DIR/pointer.out"
    cp "$here"/*.py "$WL_DIR/"
    chmod 644 "$WL_DIR"/*.py
    (cd "$WL_DIR" && exec "${WL_PREFIX[@]}" /usr/bin/python3 "$WL_DIR/$script" "$@" \
        <"$WL_DIR/pointer.in" >"$WL_DIR/pointer.out" 2>>"$WL_DIR/agent.log") &
    WL_POINTER_PID=$!
    exec {WL_POINTER_IN}>"$WL_DIR/pointer.in"
    exec {WL_POINTER_OUT}<"$WL_DIR/pointer.out"
    # It answers once it has made its devices, which takes a while on a loaded machine: it is
    # waited for while it runs.
    deadline=$(($(wl_now_ms) + 60000))
    until wl_agent_said ok; do
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "the virtual pointer did not start in 60 s"
    done
}

wl_pointer() {
    local line
    printf '%s\n' "$*" >&"$WL_POINTER_IN"
    read -r -t 60 line <&"$WL_POINTER_OUT" && [ "$line" = ok ] ||
        wl_fail "the virtual pointer did not answer \"$*\""
}

# Whether the client has answered ANSWER, or runs on without a whole line yet (what came of a
# line so far is kept for the next call).
WL_AGENT_PARTIAL=""
wl_agent_said() {
    local line
    if read -r -t 1 line <&"$WL_POINTER_OUT"; then
        line=$WL_AGENT_PARTIAL$line
        WL_AGENT_PARTIAL=""
        [ "$line" = "$1" ] || wl_fail "the input client answered \"$line\", not $1"
        return 0
    fi
    WL_AGENT_PARTIAL+=$line
    kill -0 "$WL_POINTER_PID" 2>/dev/null || wl_fail "the input client ended"
    return 1
}

# A question to the desktop (GNOME, KWin): its one-line answer.
wl_ask() {
    local line
    printf 'eval %s\n' "$*" >&"$WL_POINTER_IN"
    read -r -t 60 line <&"$WL_POINTER_OUT" || wl_fail "the desktop did not answer \"$*\""
    printf '%s\n' "$line"
}

wl_click() {
    wl_pointer move "$1" "$2" "$WL_OUTPUT_WIDTH" "$WL_OUTPUT_HEIGHT"
    wl_pointer click
}

wl_click_control() {
    form_point "$1" || wl_fail "the form has no control \"$1\""
    wl_click $((WL_FORM_X + FORM_X)) $((WL_FORM_Y + FORM_Y))
}

wl_start_sound() {
    local deadline
    (cd "$WL_DIR" && exec "${WL_PREFIX[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
        -L module-native-protocol-unix -L "module-null-sink sink_name=vardelume_bell" \
        --log-target=stderr >"$WL_DIR/pulse.log" 2>&1) &
    WL_PULSE_PID=$!
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until wl_run pactl info >/dev/null 2>&1; do
        kill -0 "$WL_PULSE_PID" 2>/dev/null || wl_fail "PulseAudio ended at start-up"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "PulseAudio did not answer within $WL_LIMIT s"
        sleep 0.05
    done
}

# What reaches the null sink is recorded from its monitor for the whole session, in short
# fragments, so that the file holds a sound a moment after it played. A mark is the file's length
# before an action; the peak is that of what was recorded after the mark.
wl_record_start() {
    local deadline
    "${WL_PREFIX[@]}" parec --latency-msec=20 -d vardelume_bell.monitor --format=s16le \
        --channels=1 --rate=8000 --raw >"$WL_DIR/record.raw" 2>>"$WL_DIR/pulse.log" &
    WL_RECORD_PID=$!
    # The monitor hands out silence while nothing plays: recording has begun once the first of
    # it has arrived.
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until [ -s "$WL_DIR/record.raw" ]; do
        kill -0 "$WL_RECORD_PID" 2>/dev/null || wl_fail "parec ended without recording"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "parec recorded nothing within $WL_LIMIT s"
        sleep 0.02
    done
}

wl_record_mark() {
    stat -c %s "$WL_DIR/record.raw"
}

wl_record_peak() {
    local mark=$1 wait=$2
    sleep "$wait"
    wl_record_loudest "$mark"
}

# A sound comes a moment after what causes it, later on a loaded machine: it is waited for.
wl_record_heard() {
    local mark=$1 level=$2 limit=${3:-$WL_LIMIT} deadline peak
    deadline=$(($(wl_now_ms) + limit * 1000))
    while peak=$(wl_record_loudest "$mark") && [ "$peak" -lt "$level" ] &&
        [ "$(wl_now_ms)" -lt "$deadline" ]; do
        sleep 0.05
    done
    echo "$peak"
}

# A sound over, the monitor records zeros again (8000 samples of 2 bytes a second).
wl_record_quiet() {
    local limit=${1:-$WL_LIMIT} deadline size
    deadline=$(($(wl_now_ms) + limit * 1000))
    while :; do
        size=$(stat -c %s "$WL_DIR/record.raw")
        if [ "$size" -ge 3200 ] && [ "$(wl_record_loudest $((size - 3200)))" -eq 0 ]; then
            return 0
        fi
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "the sink is not silent after $limit s"
        sleep 0.05
    done
}

wl_record_loudest() {
    local mark=$1
    od -An -v -t d2 -j $((mark / 2 * 2)) "$WL_DIR/record.raw" |
        awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > peak) peak = v } }
             END { print peak + 0 }'
}

# The program reads its pictures beside itself: both are copied into the session's folder.
wl_start_program() {
    local dir=$1 platform=wayland
    shift
    if [ "${1:-}" = --x11 ]; then
        platform=xcb
        shift
    fi
    (cd "$dir" && exec "${WL_PREFIX[@]}" QT_QPA_PLATFORM=$platform \
        ${WL_DATA_DIRS:+XDG_DATA_DIRS="$WL_DATA_DIRS"} "$@" "$dir/${WL_PROGRAM_NAME:-vardelume}" \
        >"$WL_DIR/program.log" 2>&1) &
    WL_PROGRAM_PID=$!
}

# Every window: sway's tree holds the tiled ones under "nodes", the floating ones under
# "floating_nodes"; a window is a node with a process.
wl_views() {
    case $WL_DESKTOP in
    gnome | kwin) wl_desktop_views ;;
    *)
        wl_run swaymsg -t get_tree -r |
            jq -c 'recurse(.nodes[]?, .floating_nodes[]?) | select(.pid != null)'
        ;;
    esac
}

wl_view() {
    wl_views | jq -c --arg title "$1" 'select(.name == $title)' | sed -n 1p
}

wl_wait_view() {
    local title=$1 limit=${2:-$WL_LIMIT} deadline view
    deadline=$(($(wl_now_ms) + limit * 1000))
    while :; do
        view=$(wl_view "$title")
        if [ -n "$view" ]; then
            echo "$view"
            return 0
        fi
        [ -z "$WL_PROGRAM_PID" ] || kill -0 "$WL_PROGRAM_PID" 2>/dev/null ||
            wl_fail "the program ended while a window \"$title\" was awaited"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "no window \"$title\" within $limit s"
        sleep 0.05
    done
}

wl_wait_gone() {
    local title=$1 limit=${2:-$WL_LIMIT} deadline
    deadline=$(($(wl_now_ms) + limit * 1000))
    while [ -n "$(wl_view "$title")" ]; do
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "the window \"$title\" stays after $limit s"
        sleep 0.05
    done
}

wl_focused_title() {
    wl_views | jq -r 'select(.focused) | .name'
}

# The compositor moves the keyboard focus to a window a moment after it maps.
expect_focus_on() {
    local title=$1 deadline
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until [ "$(wl_focused_title)" = "$title" ]; do
        [ "$(wl_now_ms)" -lt "$deadline" ] ||
            wl_fail "the keyboard focus is on \"$(wl_focused_title)\", not on \"$title\""
        sleep 0.05
    done
}

# The window's content is the menu bar above the form, centred across.
wl_form_origin() {
    local view x y width height
    view=$(wl_view "$1")
    [ -n "$view" ] || wl_fail "no window \"$1\" to place the form in"
    read -r x y width height <<<"$(jq -r '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"' <<<"$view")"
    WL_FORM_X=$((x + (width - FORM_WIDTH) / 2))
    WL_FORM_Y=$((y + height - FORM_HEIGHT))
    WL_MENU_Y=$((y + (height - FORM_HEIGHT) / 2))
    [ "$height" -gt "$FORM_HEIGHT" ] || wl_fail "the window \"$1\" is ${width}x$height, no room for a menu bar"
}

wl_keys() {
    case $WL_DESKTOP in
    gnome | kwin) wl_pointer keys "$@" ;;
    *) wl_run wtype "$@" || wl_fail "wtype could not type: $*" ;;
    esac
}

# A marker is put on the clipboard first and waited away: the copy arrives asynchronously. Keys
# that copy nothing (an empty selection gives the clipboard no new owner) fail after the limit.
wl_copied_by() {
    local marker="<nothing copied>" text deadline
    wl_clipboard_put "$marker"
    # wl-copy serves the marker from the background: the keys go once the marker is there.
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until [ "$(wl_clipboard 2>/dev/null)" = "$marker" ]; do
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "the clipboard does not take the marker"
        sleep 0.02
    done
    wl_keys "$@"
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    while text=$(wl_clipboard 2>/dev/null) && [ "$text" = "$marker" ]; do
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "\"$*\" copied nothing within $WL_LIMIT s"
        sleep 0.05
    done
    printf '%s' "$text" | tr -d '\r'
}

# The output area's text, copied once it holds at least COUNT lines: a run lists its numbers one
# at a time, and a copy made meanwhile holds those listed so far. A z typed at its end first makes
# every copy copy something, an empty area too; the z is left out of the text read.
wl_read_output() {
    local count=$1 text deadline
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    while :; do
        wl_click_control RandomFld
        text=$(wl_copied_by -M ctrl -k End -m ctrl z -M ctrl -k a -k c -m ctrl)
        text=${text//z/}
        [ "$(printf '%s' "$text" | grep -c .)" -lt "$count" ] &&
            [ "$(wl_now_ms)" -lt "$deadline" ] || break
    done
    printf '%s\n' "$text"
}

# GNOME offers clients no clipboard of their own: the Shell's is used.
wl_clipboard_put() {
    if [ "$WL_DESKTOP" = gnome ]; then
        wl_gnome_clipboard_put "$1"
    else
        wl_run wl-copy -- "$1"
    fi
}

wl_clipboard() {
    if [ "$WL_DESKTOP" = gnome ]; then
        wl_gnome_clipboard
    else
        wl_run wl-paste -n
    fi
}

# Tab and Shift+Tab come back to the field with all of it selected (the fields refuse Ctrl+A),
# and the Edit menu's Copy, through its shortcut, copies it.
wl_field_text() {
    wl_copied_by -k Tab -M shift -k Tab -m shift -M ctrl -k c -m ctrl
}

wl_quit() {
    wl_keys -M ctrl -k q -m ctrl
    wl_wait_end "$@"
}

wl_wait_end() {
    local limit=${1:-$WL_LIMIT} deadline
    WL_EXIT_CODE=""
    deadline=$(($(wl_now_ms) + limit * 1000))
    while kill -0 "$WL_PROGRAM_PID" 2>/dev/null && [ "$(wl_now_ms)" -lt "$deadline" ]; do
        sleep 0.05
    done
    kill -0 "$WL_PROGRAM_PID" 2>/dev/null && return 0
    WL_EXIT_CODE=0
    wait "$WL_PROGRAM_PID" || WL_EXIT_CODE=$?
    WL_PROGRAM_PID=""
}

# sway starts Xwayland when the first X11 client connects; its display is in sway's environment,
# which the commands that sway runs inherit.
wl_x11_display() {
    local deadline
    rm -f "$WL_DIR/home/display"
    wl_run swaymsg exec 'echo "$DISPLAY" >"$HOME/display"' >/dev/null ||
        wl_fail "sway did not run a command"
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until [ -s "$WL_DIR/home/display" ]; do
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "sway told no X11 display within $WL_LIMIT s"
        sleep 0.05
    done
    WL_DISPLAY=$(cat "$WL_DIR/home/display")
    [ -n "$WL_DISPLAY" ] || wl_fail "sway runs no Xwayland"
    wl_prefix
}

wl_x11_window() {
    wl_view "$1" | jq -r 'select(.shell == "xwayland") | .window'
}

# xkbevd rings a bell of its own, named "ImAlive", once it listens; the program's have no name.
wl_x11_watch_bells() {
    local deadline
    printf 'Bell() printEvent\n' >"$WL_DIR/xkbevd.cf"
    chmod 644 "$WL_DIR/xkbevd.cf"
    "${WL_PREFIX[@]}" stdbuf -oL xkbevd -cfg "$WL_DIR/xkbevd.cf" >"$WL_DIR/bells.log" 2>&1 &
    WL_XKBEVD_PID=$!
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until grep -q 'name= "ImAlive"' "$WL_DIR/bells.log"; do
        kill -0 "$WL_XKBEVD_PID" 2>/dev/null || wl_fail "xkbevd ended: $(cat "$WL_DIR/bells.log")"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "xkbevd did not listen within $WL_LIMIT s"
        sleep 0.05
    done
}

wl_x11_bells() {
    grep -c 'no name' "$WL_DIR/bells.log"
}

wl_stop() {
    local pid
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

# The clients (wl-copy serving a marker, Xwayland) end with the compositor.
wl_cleanup() {
    [ -z "${WL_POINTER_IN:-}" ] || exec {WL_POINTER_IN}>&-
    [ -z "${WL_POINTER_OUT:-}" ] || exec {WL_POINTER_OUT}<&-
    wl_stop "$WL_PROGRAM_PID" "$WL_RECORD_PID" "$WL_XKBEVD_PID" "$WL_POINTER_PID" \
        "$WL_KEEPER_PID" "$WL_SWAY_PID" "$WL_COMPOSITOR_PID" "$WL_PULSE_PID"
    WL_PROGRAM_PID="" WL_RECORD_PID="" WL_XKBEVD_PID="" WL_POINTER_PID="" WL_KEEPER_PID=""
    WL_PULSE_PID=""
    WL_SWAY_PID="" WL_COMPOSITOR_PID=""
    wl_stop_buses
}
