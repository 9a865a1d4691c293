# shellcheck shell=bash
# Starts Xvfb on a display of its own choosing: -displayfd picks a free number atomically and
# writes it once the server takes connections, so two runs starting at the same moment neither
# share a number nor find a server that is not up yet. Sets VARDELUME_STARTED_DISPLAY (":N") and
# VARDELUME_STARTED_PID; arguments go before the command (setsid, for one). The server's output
# goes to VARDELUME_XVFB_LOG when set. -noreset: programs come and go on the display, and a
# server that resets when its last client leaves turns away a connection made meanwhile.
vardelume_start_xvfb() {
    local fifo n=""
    VARDELUME_STARTED_DISPLAY=""
    VARDELUME_STARTED_PID=""
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/xvfb-display.XXXXXX")
    mkfifo "$fifo" || return 1
    "$@" Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
        3>"$fifo" >"${VARDELUME_XVFB_LOG:-/dev/null}" 2>&1 </dev/null &
    VARDELUME_STARTED_PID=$!
    # The read ends when the server writes its number, or at once when it ends without one.
    read -r -t 60 n <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$n" ]; then
        echo "Xvfb did not start" >&2
        kill "$VARDELUME_STARTED_PID" 2>/dev/null
        VARDELUME_STARTED_PID=""
        return 1
    fi
    VARDELUME_STARTED_DISPLAY=":$n"
}
