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
#          of the run's own
#   -n     actions, default 10000; -c actions between checks, default 200; -s seed for the
#          action sequence; -d seconds to wait after each action, default 0
#   -w     actions of warm-up, default 1000; -g the most the resident memory may vary after
#          them, in kB, default 2048 (the run fails beyond it; 0: no limit)
#   SOAK_SHOT=FILE.png in the environment saves a screenshot of the screen at a failure
#   SOAK_RSS_LOG=FILE writes each memory sample to FILE: actions, seconds, resident kB
#
# Prints the actions done, the elapsed time, the time each kind of action took, and the resident
# memory of the program's process (start, peak, end; after the warm-up its lowest and highest),
# and ends it with Ctrl+Q, which must give exit code 0.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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
linux) program=${build:-$here/../../build/linux}/app/vardelume ;;
wine) program=${build:-$here/../../build/windows}/app/Vardelume.exe ;;
*)
    sed -n '2,20p' "$0" >&2
    exit 2
    ;;
esac
program=$(realpath "$program")

# shellcheck source=../harness/session.sh
. "$here/../harness/session.sh"
# shellcheck source=soak_actions.sh
. "$here/soak_actions.sh"

recent=()

# The shown windows from the top of the stack down: title, types, place and size, whether it has
# the keyboard focus; then the window under the pointer, where the last click went.
shown_windows() {
    local id ids top focus under WINDOW="" X Y
    ids=" $(session_query search --onlyvisible --name . | tr '\n' ' ') "
    focus=$(session_query getwindowfocus)
    for top in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        id=$((top))
        [[ $ids == *" $id "* ]] || continue
        printf '"%s" (%s; %s; focus %s) ' "$(xdotool getwindowname "$id" 2>/dev/null)" \
            "$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //; s/_NET_WM_WINDOW_TYPE_//g')" \
            "$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Position: \([0-9,-]*\).*/at \1/p; s/.*Geometry: /size /p' | tr '\n' ' ')" \
            "$([ "$focus" = "$id" ] && echo yes || echo no)"
    done
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    under=$(xdotool getwindowname "$WINDOW" 2>/dev/null)
    printf '; under the pointer (%s, %s): "%s"' "$X" "$Y" "$under"
}

fail() {
    echo "after $done_actions actions: $*" >&2
    echo "last actions: ${recent[*]}" >&2
    echo "windows shown: $(shown_windows)" >&2
    [ -z "${SOAK_SHOT:-}" ] || import -window root "$SOAK_SHOT" 2>/dev/null || true
    session_fail "$*"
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
    done 2>/dev/null <"/proc/$SESSION_PID/status"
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

# The count field's text, for a failure's message.
count_field() {
    set_count_caret
    if session_field_empty; then
        echo ""
    else
        session_field_text
    fi
}

# One request with a known answer, after Clear: a uniform one from 2 to 7 on odd checks, a
# Gaussian one on even checks. Returns 0 when the output area lists exactly the expected lines.
probe() {
    local kind=$1 count=$2 text lines bad
    click_control ClearBtn
    if [ "$kind" = uniform ]; then
        session_xdo key --delay 5 2 Tab 7
    else
        # On its round mark: Qt takes a radio button's click only on the mark and the caption,
        # not on the bare rest of the control (the random clicks of the soak meet both).
        session_click GBtn
    fi
    set_count "$count"
    click_control CalcBtn
    text=$(session_read_output "$count")
    lines=$(printf '%s\n' "$text" | grep -c . || true)
    if [ "$lines" -ne "$count" ]; then
        # Said before the count field is read: reading it is one more step that can go wrong.
        echo "$kind request for $count lines listed $lines:" $text >&2
        probe_error="$kind request for $count lines listed $lines (count field: \"$(count_field)\")"
        return 1
    fi
    if [ "$kind" = uniform ]; then
        bad=$(printf '%s\n' "$text" | grep -v -x -E '[2-7]' | head -n 1 || true)
    else
        bad=$(printf '%s\n' "$text" | grep -v -E "$CHECK_GAUSSIAN_LINE" | head -n 1 || true)
    fi
    if [ -n "$bad" ]; then
        probe_error="$kind request listed \"$bad\""
        return 1
    fi
}

# Waits until the program has handled all the input sent so far, with nothing over the form: a
# letter typed at the end of the output area (Ctrl+End) comes back in a copy of the area once the
# program has handled everything before it. A window that an earlier action opened late takes
# those keys instead; it is closed, and the program asked again. The click goes to the middle of
# the area's text: a random point may fall on its scroll bar, which leaves the focus where it was.
settle() {
    local text
    while :; do
        dismiss_windows || fail "$DISMISS_ERROR"
        [ -n "$(session_window "$FORM_TITLE")" ] || fail "the main window is gone"
        session_focus "$SESSION_MAIN"
        session_click RandomFld
        if text=$(session_copy "ctrl+End z ctrl+a ctrl+c" window_over_form); then
            [ "${text: -1}" = z ] || fail "a copy of the output area after a typed z gave \"${text: -40}\""
            return 0
        fi
    done
}

window_over_form() {
    [ -n "$(session_covering_windows)" ]
}

# One attempt, once the program has settled.
checks=0 probe_ms_max=0
check_responsive() {
    local kind=gaussian count started took
    checks=$((checks + 1))
    ((checks % 2)) && kind=uniform
    rnd 3 12
    count=$R
    settle
    started=$(session_now_ms)
    probe "$kind" "$count" || fail "check $checks: no correct answer to a Calculate: $probe_error"
    took=$(($(session_now_ms) - started))
    ((took > probe_ms_max)) && probe_ms_max=$took
    sample_rss
    printf 'check %d at %d actions, %d s: %s request of %d lines answered in %d ms,' \
        "$checks" "$done_actions" "$ELAPSED_S" "$kind" "$count" "$took"
    printf ' RSS %d kB\n' "$rss_now"
}

done_actions=0
RANDOM=$seed
session_display
session_start "$program"
session_main_window
sample_rss
rss_start=$rss_now
rss_peak=$rss_now
echo "soak: $backend, $actions actions, check every $check_every, seed $seed, pid $SESSION_PID," \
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
    if ! kill -0 "$SESSION_PID" 2>/dev/null; then
        rc=0
        wait "$SESSION_PID" || rc=$?
        SESSION_PID=""
        fail "the program ended with exit code $rc during \"$ACTION\""
    fi
    dismiss_windows || fail "$DISMISS_ERROR"
    now_us
    ACTION_US[$ACTION]=$((${ACTION_US[$ACTION]:-0} + NOW_US - action_began))
    ACTION_COUNT[$ACTION]=$((${ACTION_COUNT[$ACTION]:-0} + 1))
    ((done_actions % 50)) || sample_rss
    ((done_actions % check_every)) || check_responsive
    [ "$delay" = 0 ] || sleep "$delay"
done
done_actions=$actions

# The end: Ctrl+Q on the main window, exit code 0.
settle
sample_rss
rss_end=$rss_now
session_quit
rc=$SESSION_STATUS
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
echo "exit code after Ctrl+Q: $rc (xdotool started again $(session_xdo_restarts) times after X errors)"
[ "$rc" -eq 0 ] || fail "exit code $rc after Ctrl+Q"
if ((rss_warm && growth_limit && rss_high - rss_low > growth_limit)); then
    echo "FAIL: after the warm-up the resident memory varied by $((rss_high - rss_low)) kB" \
        "(at most $growth_limit kB)" >&2
    exit 1
fi
echo "soak passed"
