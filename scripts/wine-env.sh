# Prepares wine for running the Windows build's tests. Source it:  . scripts/wine-env.sh
#
#   WINEPREFIX   the prefix; default <checkout>/build/wine-prefix. A missing prefix is made as a
#                copy of a template prefix, which wineboot makes once:
#                VARDELUME_WINE_TEMPLATE, default <checkout>/build/wine-template
#   DISPLAY      kept when set; otherwise a private Xvfb is started (or the one started by an
#                earlier run is reused) and its number and pid are kept in $WINEPREFIX.xvfb
#   VARDELUME_XVFB_PID   pid of that Xvfb, empty when the caller's display is used
#
# The wineserver is started persistent (-p), so each test process skips wine's start-up.
# wine_env_stop ends the wineserver and the private Xvfb.
# Safe to source again and from several processes at once (locks guard the set-up).

_vardelume_scripts=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$(dirname "$_vardelume_scripts")/build/wine-prefix}"
VARDELUME_WINE_TEMPLATE="${VARDELUME_WINE_TEMPLATE:-$(dirname "$_vardelume_scripts")/build/wine-template}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Nothing under test needs a session bus; where none runs, a library asking for one would start
# its own (dbus-launch --autolaunch) and leave it behind. This address refuses at once.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus"
VARDELUME_XVFB_PID=""

# The 64-bit loader: Debian keeps it outside PATH, other systems name it wine64 or wine.
if [ -x /usr/lib/wine/wine64 ]; then
    VARDELUME_WINE=/usr/lib/wine/wine64
elif command -v wine64 >/dev/null 2>&1; then
    VARDELUME_WINE=$(command -v wine64)
else
    VARDELUME_WINE=$(command -v wine)
fi
export WINELOADER="$VARDELUME_WINE"
if [ -x /usr/lib/wine/wineserver ]; then
    VARDELUME_WINESERVER=/usr/lib/wine/wineserver
else
    VARDELUME_WINESERVER=$(command -v wineserver)
fi
export WINESERVER="$VARDELUME_WINESERVER"

# shellcheck source=xvfb.sh
. "$_vardelume_scripts/xvfb.sh"

_vardelume_start_xvfb() {
    local state="$WINEPREFIX.xvfb" n pid
    if [ -f "$state" ]; then
        read -r n pid <"$state"
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            VARDELUME_XVFB_PID=$pid
            return 0
        fi
    fi
    # setsid: the server outlives the test that happened to start it.
    vardelume_start_xvfb setsid || return 1
    echo "${VARDELUME_STARTED_DISPLAY#:} $VARDELUME_STARTED_PID" >"$state"
    export DISPLAY=$VARDELUME_STARTED_DISPLAY
    VARDELUME_XVFB_PID=$VARDELUME_STARTED_PID
}

# The template prefix: booted once, then never run again, so that a copy of it is a prefix as
# wineboot leaves it. Wine rebuilds a prefix older than its own configuration, and so does this.
_vardelume_template() {
    local stamp
    stamp=$(stat -c %Y /usr/share/wine/wine.inf 2>/dev/null || true)
    if [ -f "$VARDELUME_WINE_TEMPLATE/.vardelume-ready" ]; then
        [ -z "$stamp" ] ||
            [ "$(tr -d '\r\n' <"$VARDELUME_WINE_TEMPLATE/.update-timestamp" 2>/dev/null)" = "$stamp" ] &&
            return 0
    fi
    rm -rf "$VARDELUME_WINE_TEMPLATE"
    (
        export WINEPREFIX="$VARDELUME_WINE_TEMPLATE"
        "$VARDELUME_WINE" wineboot -i >/dev/null 2>&1 </dev/null
        # Without a window manager a managed window stalls about 2 s when it closes.
        "$VARDELUME_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
            >/dev/null 2>&1 </dev/null
        "$VARDELUME_WINESERVER" -w
    )
    [ -f "$VARDELUME_WINE_TEMPLATE/system.reg" ] || {
        echo "wineboot made no prefix in $VARDELUME_WINE_TEMPLATE" >&2
        return 1
    }
    touch "$VARDELUME_WINE_TEMPLATE/.vardelume-ready"
}

# A new prefix from the template. The system folder's files (DLLs and code pages, 630 MB, which
# wine only reads) are hard links where the two lie on one file system; the rest (the registry,
# which the wineserver rewrites, and the users' folders) is copied.
_vardelume_copy_template() {
    local target=$1 system=drive_c/windows/system32
    rm -rf "$target"
    mkdir -p "$target"
    (cd "$VARDELUME_WINE_TEMPLATE" && tar --exclude="./$system" -cf - .) | (cd "$target" && tar -xf -) ||
        return 1
    cp -al "$VARDELUME_WINE_TEMPLATE/$system" "$target/$system" 2>/dev/null ||
        cp -a "$VARDELUME_WINE_TEMPLATE/$system" "$target/$system"
}

_vardelume_setup() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    if [ -z "${DISPLAY:-}" ]; then
        _vardelume_start_xvfb || return 1
    fi
    if [ ! -f "$WINEPREFIX/.vardelume-ready" ]; then
        mkdir -p "$(dirname "$VARDELUME_WINE_TEMPLATE")"
        (
            exec 8>"$VARDELUME_WINE_TEMPLATE.lock"
            flock 8
            _vardelume_template
        ) || return 1
        _vardelume_copy_template "$WINEPREFIX" || return 1
        touch "$WINEPREFIX/.vardelume-ready"
    fi
    # A persistent server for the prefix. Wine's background services start with the first
    # program a server runs and live as long as it; started here with no terminal or pipe, they
    # cannot hold a test runner's output open. A server that already runs for this prefix (the
    # wineserver then exits with 2, having found the prefix's lock taken) has had its first
    # program, and with it its services: only a new server needs one.
    local status=0
    "$VARDELUME_WINESERVER" -p >/dev/null 2>&1 </dev/null || status=$?
    if [ "$status" -ne 2 ]; then
        "$VARDELUME_WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
    fi
}

wine_env_stop() {
    "$VARDELUME_WINESERVER" -k >/dev/null 2>&1 || true
    "$VARDELUME_WINESERVER" -w >/dev/null 2>&1 || true
    if [ -n "$VARDELUME_XVFB_PID" ]; then
        kill "$VARDELUME_XVFB_PID" 2>/dev/null || true
        rm -f "$WINEPREFIX.xvfb"
        VARDELUME_XVFB_PID=""
    fi
}

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
_vardelume_setup
_vardelume_status=$?
flock -u 9
exec 9>&-
export VARDELUME_XVFB_PID
# shellcheck disable=SC2248 # a status, returned as the sourcing's own
return $_vardelume_status 2>/dev/null || exit $_vardelume_status
