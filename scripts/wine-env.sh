# Prepares wine for running the Windows build's tests. Source it:  . scripts/wine-env.sh
#
#   WINEPREFIX   the prefix; default <checkout>/build/wine-prefix (made once with wineboot)
#   DISPLAY      kept when set; otherwise a private Xvfb is started (or the one started by an
#                earlier run is reused) and its number and pid are kept in $WINEPREFIX.xvfb
#   VARDELUME_XVFB_PID   pid of that Xvfb, empty when the caller's display is used
#
# The wineserver is started persistent (-p), so each test process skips wine's start-up.
# wine_env_stop ends the wineserver and the private Xvfb.
# Safe to source again and from several processes at once (a lock guards the set-up).

_vardelume_scripts=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$(dirname "$_vardelume_scripts")/build/wine-prefix}"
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
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
        n=$((n + 1))
    done
    # setsid: the server outlives the test that happened to start it. -noreset: wine's own
    # processes and the tests come and go, and a server resetting between them drops connections.
    setsid Xvfb ":$n" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    pid=$!
    local tries=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $tries -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    echo "$n $pid" >"$state"
    export DISPLAY=":$n"
    VARDELUME_XVFB_PID=$pid
}

_vardelume_setup() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    if [ -z "${DISPLAY:-}" ]; then
        _vardelume_start_xvfb
    fi
    if [ ! -f "$WINEPREFIX/.vardelume-ready" ]; then
        "$VARDELUME_WINE" wineboot -i >/dev/null 2>&1
        # Without a window manager a managed window stalls about 2 s when it closes.
        "$VARDELUME_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
            >/dev/null 2>&1
        "$VARDELUME_WINESERVER" -w
        touch "$WINEPREFIX/.vardelume-ready"
    fi
    # A persistent server; starting one while another runs for the prefix is a no-op.
    "$VARDELUME_WINESERVER" -p >/dev/null 2>&1 </dev/null || true
    # Wine's background services start with the first program and outlive it; started here
    # with no terminal or pipe, they cannot hold a test runner's output open.
    if ! pgrep -f 'services.exe' >/dev/null 2>&1; then
        "$VARDELUME_WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
    fi
}

wine_env_stop() {
    "$VARDELUME_WINESERVER" -k >/dev/null 2>&1 || true
    if [ -n "$VARDELUME_XVFB_PID" ]; then
        kill "$VARDELUME_XVFB_PID" 2>/dev/null || true
        rm -f "$WINEPREFIX.xvfb"
        VARDELUME_XVFB_PID=""
    fi
}

mkdir -p "$(dirname "$WINEPREFIX")"
if command -v flock >/dev/null 2>&1; then
    exec 9>"$WINEPREFIX.lock"
    flock 9
    _vardelume_setup
    flock -u 9
    exec 9>&-
else
    _vardelume_setup
fi
export VARDELUME_XVFB_PID
