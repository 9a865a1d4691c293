# shellcheck shell=bash
# GNOME Shell and KWin in sway's place, for wayland_session.sh (which sources this): each headless
# on a virtual output of 1280x1024, as the session's user, with a session bus of its own (GNOME
# a system bus as well: the Shell asks logind there and ends without one). Keys, the pointer and
# questions go through one client per desktop (gnome_input.py, kwin_input.py).
#
#   wl_start_gnome        GNOME Shell with mutter, its overview closed, the desktop entry of the
#                         program where the Shell's window tracker looks
#   wl_start_kwin         KWin with the Breeze title bars
#   wl_desktop_views      every window, one JSON object a line: name, app_id, desktop_file,
#                         focused, type, minimizable, maximizable, rect (the frame on the output) and window_rect
#                         (the content area within the frame), as sway's tree gives them
#   wl_stop_buses         ends the buses

WL_COMPOSITOR_PID=""
WL_BUS_PIDS=()
WL_SESSION_BUS=""
WL_CURRENT_DESKTOP=""

# A bus that anyone of the session may use and that starts no service of its own.
wl_start_bus() {
    local name=$1 deadline
    cat >"$WL_DIR/$name-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>custom</type>
  <listen>unix:path=$WL_DIR/runtime/$name-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    chmod 644 "$WL_DIR/$name-bus.conf"
    "${WL_AS[@]}" dbus-daemon --config-file="$WL_DIR/$name-bus.conf" --nofork --nopidfile \
        >>"$WL_DIR/bus.log" 2>&1 &
    WL_BUS_PIDS+=($!)
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    until [ -S "$WL_DIR/runtime/$name-bus" ]; do
        kill -0 "${WL_BUS_PIDS[-1]}" 2>/dev/null || wl_fail "the $name bus ended at start-up"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "no $name bus within $WL_LIMIT s"
        sleep 0.05
    done
}

wl_stop_buses() {
    wl_stop "${WL_BUS_PIDS[@]}"
    WL_BUS_PIDS=()
}

# Waits until a command of the session succeeds, while the compositor runs.
wl_wait_desktop() {
    local what=$1 limit=$2 deadline
    shift 2
    deadline=$(($(wl_now_ms) + limit * 1000))
    until "$@" >/dev/null 2>&1; do
        kill -0 "$WL_COMPOSITOR_PID" 2>/dev/null || wl_fail "$WL_DESKTOP ended at start-up"
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "$what within $limit s"
        sleep 0.1
    done
}

wl_desktop_session() {
    wl_start_bus session
    WL_SESSION_BUS="unix:path=$WL_DIR/runtime/session-bus"
    WL_CURRENT_DESKTOP=$1
    wl_prefix
}

# A program slow to answer mutter's pings on a loaded machine gets a dialog over its window
# ("not responding"), which would take the clicks meant for the program: the session does not
# ping. The Shell answers its Eval call only in unsafe mode, which no switch turns on: a user extension
# of the session's own does. The program's desktop entry lies where the Shell looks for
# applications, as an installed program's would; GLib takes an entry only when the program it
# starts is on the path, which holds a stand-in of that name for the Shell.
wl_start_gnome() {
    local extension="$WL_DIR/home/.local/share/gnome-shell/extensions/vardelume-tests@localhost"
    local source_dir
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    wl_start_bus system
    wl_desktop_session GNOME
    mkdir -p "$extension" "$WL_DIR/home/.config/glib-2.0/settings" \
        "$WL_DIR/home/.local/share/applications"
    cat >"$extension/metadata.json" <<'JSON'
{"uuid": "vardelume-tests@localhost", "name": "Vardelume tests",
 "description": "Unsafe mode for the end-to-end tests", "shell-version": ["43"]}
JSON
    cat >"$extension/extension.js" <<'JS'
function init() {
    return { enable() { global.context.unsafe_mode = true; }, disable() {} };
}
JS
    cat >"$WL_DIR/home/.config/glib-2.0/settings/keyfile" <<'KEYS'
[org/gnome/shell]
enabled-extensions=['vardelume-tests@localhost']
welcome-dialog-last-shown-version='999'

[org/gnome/mutter]
check-alive-timeout=uint32 0
KEYS
    cp "$source_dir/packaging/linux/vardelume.desktop" "$WL_DIR/home/.local/share/applications/"
    mkdir -p "$WL_DIR/home/bin"
    printf '#!/bin/sh\nexit 1\n' >"$WL_DIR/home/bin/vardelume"
    chmod 755 "$WL_DIR/home/bin/vardelume"
    [ -z "${WL_AS[*]}" ] || chown -R "$WL_USER:" "$WL_DIR/home"
    (cd "$WL_DIR" && exec "${WL_PREFIX[@]}" PATH="$WL_DIR/home/bin:/usr/bin:/bin" \
        XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=keyfile \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WL_DIR/runtime/system-bus" \
        gnome-shell --wayland --headless --no-x11 --virtual-monitor 1280x1024 \
        --wayland-display=wayland-1 >"$WL_DIR/gnome.log" 2>&1) &
    WL_COMPOSITOR_PID=$!
    wl_wait_desktop "GNOME Shell did not evaluate a script" 120 wl_gnome_unsafe
    WL_OUTPUT_WIDTH=1280 WL_OUTPUT_HEIGHT=1024
    wl_start_pointer gnome_input.py
    # The Shell starts in its overview, which holds the keys and the pointer.
    wl_ask 'Main.overview.hide()' >/dev/null
    wl_wait_desktop "the overview did not close" 10 wl_gnome_overview_closed
}

wl_gnome_unsafe() {
    wl_run gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval 'global.context.unsafe_mode' | grep -q "(true, 'true')"
}

wl_gnome_overview_closed() {
    [ "$(wl_ask 'Main.overview.visible || Main.overview.animationInProgress')" = false ]
}

wl_gnome_clipboard_put() {
    wl_ask "imports.gi.St.Clipboard.get_default().set_text(imports.gi.St.ClipboardType.CLIPBOARD, $(jq -Rn --arg t "$1" '$t'))" >/dev/null
}

# The Shell reads the clipboard asynchronously: its answer is kept and asked for.
wl_gnome_clipboard() {
    local tries=0 answer
    wl_ask "global.vardelumeClip = null; imports.gi.St.Clipboard.get_default().get_text(imports.gi.St.ClipboardType.CLIPBOARD, (c, t) => { global.vardelumeClip = [t]; })" >/dev/null
    while answer=$(wl_ask 'global.vardelumeClip') && [ "$answer" = null ] && [ $tries -lt 100 ]; do
        sleep 0.02
        tries=$((tries + 1))
    done
    jq -j '.[0] // ""' <<<"$answer"
}

# KWin gives up privileges it may not have: a copy of it carries none. Its fake input protocol
# is open to every client of a test session.
wl_start_kwin() {
    local deadline
    mkdir -p "$WL_DIR/bin"
    cp "$(command -v kwin_wayland)" "$WL_DIR/bin/kwin_wayland"
    chmod 755 "$WL_DIR/bin" "$WL_DIR/bin/kwin_wayland"
    wl_desktop_session KDE
    : >"$WL_DIR/kwin.log"
    chmod 644 "$WL_DIR/kwin.log"
    (cd "$WL_DIR" && exec "${WL_PREFIX[@]}" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES="kwin_scripting.debug=true" "$WL_DIR/bin/kwin_wayland" --virtual \
        --width 1280 --height 1024 --no-lockscreen --socket wayland-1 >>"$WL_DIR/kwin.log" 2>&1) &
    WL_COMPOSITOR_PID=$!
    wl_wait_desktop "KWin did not answer on its bus" 120 wl_run gdbus call --session \
        --dest org.kde.KWin --object-path /Scripting --method org.freedesktop.DBus.Peer.Ping
    wl_wait_desktop "KWin made no Wayland socket" 10 test -S "$WL_DIR/runtime/wayland-1"
    WL_OUTPUT_WIDTH=1280 WL_OUTPUT_HEIGHT=1024
    wl_start_pointer kwin_input.py "$WL_DIR/kwin.log"
    # A script of its own takes a second or more to load on a loaded machine, longer than the
    # about window may last: one script prints the windows all the time instead.
    deadline=$(($(wl_now_ms) + 90000))
    printf 'watch %s\n' "$WL_KWIN_VIEWS" >&"$WL_POINTER_IN"
    until wl_agent_said ok; do
        [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "KWin did not print its windows in 90 s"
    done
}


# KWin draws the title bar around the window's picture (its buffer), and adds "(Not Responding)"
# to the title of a window slow to answer its pings, which the views leave out. On GNOME Qt draws its own,
# inside the frame that mutter knows: 3 pixels of border on the sides and at the bottom, a title
# bar of 30 at the top.
wl_desktop_views() {
    if [ "$WL_DESKTOP" = gnome ]; then
        wl_ask 'global.get_window_actors().map(a => a.meta_window).map(w => { const f = w.get_frame_rect(); const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w); return { name: w.get_title(), app_id: w.get_wm_class(), desktop_file: app ? app.get_id() : null, focused: w.has_focus(), type: w.get_window_type(), minimizable: w.can_minimize(), maximizable: w.can_maximize(), rect: { x: f.x, y: f.y, width: f.width, height: f.height }, window_rect: { x: 3, y: 30, width: f.width - 6, height: f.height - 33 } }; })'
    else
        wl_watched
    fi | jq -c '.[]'
}

readonly WL_KWIN_VIEWS='workspace.clientList().filter(c => c.normalWindow || c.dialog).map(c => ({ name: c.caption.replace(/ \(Not Responding\)$/, ""), app_id: c.resourceClass, desktop_file: c.desktopFileName, focused: c.active, type: c.dialog ? "dialog" : "normal", minimizable: c.minimizable, maximizable: c.maximizable, rect: { x: c.frameGeometry.x, y: c.frameGeometry.y, width: c.frameGeometry.width, height: c.frameGeometry.height }, window_rect: { x: c.bufferGeometry.x - c.frameGeometry.x, y: c.bufferGeometry.y - c.frameGeometry.y, width: c.bufferGeometry.width, height: c.bufferGeometry.height } }))'

wl_watched() {
    local line
    printf 'watched\n' >&"$WL_POINTER_IN"
    read -r -t 60 line <&"$WL_POINTER_OUT" || wl_fail "KWin printed no windows"
    printf '%s\n' "$line"
}
