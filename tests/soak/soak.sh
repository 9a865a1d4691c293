#!/usr/bin/env bash
# Soak: thousands of random real-input actions on the running program under a private Xvfb,
# with a check every so often that it still answers a Calculate correctly, and its memory
# sampled throughout. A short run is part of ctest (label soak); run a long one by hand:
#
#   tests/soak/soak.sh linux|wine [-b BUILD_DIR] [-n ACTIONS] [-c CHECK_EVERY] [-s SEED] [-d DELAY]
#                                 [-w WARMUP] [-g GROWTH_KB]
#
#   linux  runs BUILD_DIR/app/vardelume     (default BUILD_DIR build/linux)
#   wine   runs BUILD_DIR/app/Vardelume.exe (default BUILD_DIR build/windows) in a wine prefix
#          of its own, BUILD_DIR/soak-wine-prefix (SOAK_WINEPREFIX overrides)
#   -n     actions, default 10000; -c actions between checks, default 200; -s seed for the
#          action sequence; -d seconds to wait after each action, default 0
#   -w     actions of warm-up, default 1000; -g the most the resident memory may vary after
#          them, in kB, default 2048 (the run fails beyond it; 0: no limit)
#   SOAK_SHOT=FILE.png in the environment saves a screenshot of the screen at a failure, and
#          one per failed attempt of a check beside it (FILE-check<N>-<attempt>.png)
#   SOAK_RSS_LOG=FILE writes each memory sample to FILE: actions, seconds, resident kB
#
# Prints the actions done, the elapsed time, the time each kind of action took, and the resident
# memory of the program's process (start, peak, end; after the warm-up its lowest and highest),
# and ends it with Ctrl+Q, which must give exit code 0.
set -uo pipefail

SOAK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly SOAK_ROOT
here="$SOAK_ROOT/tests/soak"

backend=${1:-}
shift || true
build="" actions=10000 check_every=200 seed=$$ delay=0 warmup=1000 growth_limit=2048
while getopts "b:n:c:s:d:w:g:" opt; do
    case "$opt" in
    b) build=$OPTARG ;;
    n) actions=$OPTARG ;;
    c) check_every=$OPTARG ;;
    s) seed=$OPTARG ;;
    d) delay=$OPTARG ;;
    w) warmup=$OPTARG ;;
    g) growth_limit=$OPTARG ;;
    *) exit 2 ;;
    esac
done
case "$backend" in
linux) build=${build:-$SOAK_ROOT/build/linux} ;;
wine) build=${build:-$SOAK_ROOT/build/windows} ;;
*)
    sed -n '2,21p' "$0" >&2
    exit 2
    ;;
esac
build=$(realpath "$build")

. "$SOAK_ROOT/tests/e2e/linux_x11.sh"
. "$here/soak_backends.sh"
. "$here/soak_actions.sh"

readonly kMain="Random Number Generator"
readonly kNothing="<nothing copied>"
work=$(mktemp -d)
recent=()

cleanup() {
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    backend_stop
    x11_xdo_stop
    x11_stop_display
    rm -rf "$work"
}
trap cleanup EXIT

shown_windows() {
    local id
    for id in $(x11_query search --onlyvisible --name .); do
        printf '"%s" ' "$(x11_query getwindowname "$id")"
    done
}

fail() {
    echo "FAIL after $done_actions actions: $*" >&2
    echo "last actions: ${recent[*]}" >&2
    echo "windows shown: $(shown_windows)" >&2
    [ -z "${SOAK_SHOT:-}" ] || import -window root "$SOAK_SHOT" 2>/dev/null || true
    [ -s "$work/program.log" ] && { echo "program output:" >&2; tail -n 30 "$work/program.log" >&2; }
    exit 1
}

# Memory: the whole run's peak, and after the warm-up the lowest and highest sample (a leak
# shows as a rise between them; the warm-up leaves out the toolkit's caches filling).
rss_start=0 rss_peak=0 rss_now=0 rss_warm=0 rss_low=0 rss_high=0
sample_rss() {
    local line
    rss_now=""
    elapsed_s
    while read -r line; do
        case "$line" in VmRSS:*) read -r _ rss_now _ <<<"$line" && break ;; esac
    done 2>/dev/null <"/proc/$APP_PID/status"
    [ -n "$rss_now" ] || return 0
    ((rss_now > rss_peak)) && rss_peak=$rss_now
    if ((done_actions >= warmup && warmup < actions)); then
        ((rss_warm)) || rss_warm=$rss_now rss_low=$rss_now rss_high=$rss_now
        ((rss_now < rss_low)) && rss_low=$rss_now
        ((rss_now > rss_high)) && rss_high=$rss_now
    fi
    [ -z "${SOAK_RSS_LOG:-}" ] || echo "$done_actions $ELAPSED_S $rss_now" >>"$SOAK_RSS_LOG"
    return 0
}

# Microseconds now, and whole seconds since the first action, without starting a process.
began_us=0
now_us() { NOW_US=${EPOCHREALTIME/[.,]/}; }
elapsed_s() {
    now_us
    ELAPSED_S=$(((NOW_US - began_us) / 1000000))
}

# All the text of a text control (the output area unless named), read through the clipboard. An
# entry field refuses Ctrl+A; Tab and Shift+Tab come back to it with its whole text selected.
read_output() {
    local text tries=0 select="ctrl+a"
    x11_set_clipboard "$kNothing"
    point_in "${1:-RandomFld}"
    [ "${1:-RandomFld}" = RandomFld ] || select="Tab shift+Tab"
    # shellcheck disable=SC2086
    x11_xdo mousemove --window "$MAIN" $(at $PX $PY) click --delay 10 1 key --delay 5 $select ctrl+c
    while :; do
        text=$(x11_clipboard)
        [ "$text" != "$kNothing" ] || [ $tries -ge 20 ] && break
        sleep 0.05
        tries=$((tries + 1))
    done
    [ "$text" = "$kNothing" ] && text=""
    printf '%s' "$text" | tr -d '\r'
}

# One request with a known answer, after Clear: a uniform one from 2 to 7 on odd checks, a
# Gaussian one on even checks. Returns 0 when the output area lists exactly the expected lines.
probe() {
    local kind=$1 count=$2 text lines bad deadline left top width height
    click_control ClearBtn
    if [ "$kind" = uniform ]; then
        x11_xdo key --delay 5 2 Tab 7
    else
        # On its round mark: Qt takes a radio button's click only on the mark and the caption,
        # not on the bare rest of the control (the random clicks of the soak meet both).
        read -r left top width height <<<"${CONTROL[GBtn]}"
        x11_xdo mousemove --window "$MAIN" $(at $((left + 8)) $((top + height / 2))) \
            click --delay 10 1
    fi
    set_count "$count"
    click_control CalcBtn
    deadline=$(($(x11_now_ms) + 5000))
    while :; do
        text=$(read_output)
        lines=$(printf '%s\n' "$text" | grep -c . || true)
        [ "$lines" -ge "$count" ] || [ "$(x11_now_ms)" -gt "$deadline" ] && break
        sleep 0.1
    done
    if [ "$lines" -ne "$count" ]; then
        probe_error="$kind request for $count lines listed $lines (count field: \"$(read_output repsFld)\")"
        return 1
    fi
    if [ "$kind" = uniform ]; then
        bad=$(printf '%s\n' "$text" | grep -v -x -E '[2-7]' | head -n 1 || true)
    else
        bad=$(printf '%s\n' "$text" | grep -v -E '^[+-]([1-9][0-9]?)?\.[0-9]{6}$' | head -n 1 || true)
    fi
    if [ -n "$bad" ]; then
        probe_error="$kind request listed \"$bad\""
        return 1
    fi
}

checks=0 probe_ms_max=0
check_responsive() {
    local kind=gaussian count attempt started took
    checks=$((checks + 1))
    ((checks % 2)) && kind=uniform
    rnd 3 12
    count=$R
    for attempt in 1 2 3; do
        x11_xdo key --delay 5 Escape
        sleep 0.2
        dismiss_windows || fail "a message box or the about window does not close"
        [ -n "$(x11_window "$kMain")" ] || fail "the main window is gone"
        x11_focus "$MAIN"
        started=$(x11_now_ms)
        if probe "$kind" "$count"; then
            took=$(($(x11_now_ms) - started))
            ((took > probe_ms_max)) && probe_ms_max=$took
            sample_rss
            printf 'check %d at %d actions, %d s: %s request of %d lines answered in %d ms,' \
                "$checks" "$done_actions" "$ELAPSED_S" "$kind" "$count" "$took"
            printf ' RSS %d kB\n' "$rss_now"
            return 0
        fi
        echo "check $checks, attempt $attempt: $probe_error; windows shown: $(shown_windows);" \
            "last actions: ${recent[*]: -6}" >&2
        [ -z "${SOAK_SHOT:-}" ] ||
            import -window root "${SOAK_SHOT%.png}-check$checks-$attempt.png" 2>/dev/null || true
    done
    fail "no correct answer to a Calculate in three attempts: $probe_error"
}

command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xclip >/dev/null || {
    echo "needs Xvfb, xdotool and xclip (scripts/install-deps.sh installs them)" >&2
    exit 1
}
done_actions=0
RANDOM=$seed
x11_start_display || exit 1
backend_start "$backend" "$build" "$work/program.log" || exit 1
x11_xdo_start
MAIN=$(x11_wait_window "$kMain" 60) || fail "the main window did not appear"
x11_content_origin "$MAIN" || fail "cannot place the form in the main window"
sleep 1
sample_rss
rss_start=$rss_now
rss_peak=$rss_now
echo "soak: $backend, $actions actions, check every $check_every, seed $seed, pid $APP_PID," \
    "display $DISPLAY, RSS at start $rss_start kB"
[ -z "${SOAK_RSS_LOG:-}" ] || echo "0 0 $rss_start" >"$SOAK_RSS_LOG"

# Time spent in each kind of action, with the closing of what it opened, in microseconds.
declare -A ACTION_US=() ACTION_COUNT=()
now_us
began_us=$NOW_US
for ((done_actions = 1; done_actions <= actions; done_actions++)); do
    now_us
    action_began=$NOW_US
    random_action
    recent+=("$ACTION")
    ((${#recent[@]} <= 20)) || recent=("${recent[@]:1}")
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        rc=0
        wait "$APP_PID" || rc=$?
        APP_PID=""
        fail "the program ended with exit code $rc during \"$ACTION\""
    fi
    dismiss_windows || fail "a message box or the about window does not close"
    now_us
    ACTION_US[$ACTION]=$((${ACTION_US[$ACTION]:-0} + NOW_US - action_began))
    ACTION_COUNT[$ACTION]=$((${ACTION_COUNT[$ACTION]:-0} + 1))
    ((done_actions % 50)) || sample_rss
    ((done_actions % check_every)) || check_responsive
    [ "$delay" = 0 ] || sleep "$delay"
done
done_actions=$actions

# The end: Ctrl+Q on the main window, exit code 0.
x11_xdo key --delay 5 Escape
sleep 0.2
dismiss_windows || fail "a message box or the about window does not close"
sample_rss
rss_end=$rss_now
x11_focus "$MAIN"
x11_xdo key --delay 5 ctrl+q
deadline=$(($(x11_now_ms) + 30000))
while kill -0 "$APP_PID" 2>/dev/null && [ "$(x11_now_ms)" -lt "$deadline" ]; do
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "still running 30 s after Ctrl+Q"
rc=0
wait "$APP_PID" || rc=$?
APP_PID=""
elapsed_s
elapsed=$ELAPSED_S

echo "actions done:     $actions ($checks checks, slowest check $probe_ms_max ms)"
echo "elapsed:          $((elapsed / 60)) min $((elapsed % 60)) s"
echo "RSS start/peak/end: $rss_start / $rss_peak / $rss_end kB"
if ((rss_warm)); then
    echo "RSS after $warmup actions: $rss_warm kB; since then lowest $rss_low, highest" \
        "$rss_high kB: varies by $((rss_high - rss_low)) kB, end" \
        "$((rss_end - rss_warm)) kB from there"
fi
printf 'time by action:'
for name in "${!ACTION_COUNT[@]}"; do
    printf '%s\n' "$name ${ACTION_COUNT[$name]} ${ACTION_US[$name]}"
done | sort -k3,3nr | while read -r name count us; do
    printf ' %s %d x %d ms,' "$name" "$count" $((us / count / 1000))
done
echo
echo "calculations $((STAT[calculations])), message boxes closed $((STAT[messages])), citations" \
    "$((STAT[citations])), about shown $((STAT[about_shown])) (missed $((STAT[about_missed]))), pastes" \
    "$((STAT[pastes])), Edit menu items $((STAT[menu_items]))"
echo "exit code after Ctrl+Q: $rc (xdotool restarted $X11_XDO_RESTARTS times after X errors)"
[ "$rc" -eq 0 ] || fail "exit code $rc after Ctrl+Q"
if ((rss_warm && growth_limit && rss_high - rss_low > growth_limit)); then
    echo "FAIL: after the warm-up the resident memory varied by $((rss_high - rss_low)) kB" \
        "(at most $growth_limit kB)" >&2
    exit 1
fi
echo "soak passed"
