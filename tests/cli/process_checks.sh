# shellcheck shell=bash
# What the two process tests check alike, and their set-up: sourced by process_test.sh (the
# Linux program) and wine_process_test.sh (the Windows one under wine), which set RUN to the
# command that runs the program (the program, or the emulator and the program) before the
# checks, and end with process_checks_done.
#
#   fail TEXT                              counts a failed check
#   process_check_pipe_closed SECS lf|crlf an endless run into a reader that takes one line
#   process_check_full_disk MESSAGE ARGS...  ARGS into a full disk: exit code 1 and a message
#                                          matching MESSAGE (an extended regular expression)
#   process_checks_done                    the summary; exits 1 when a check failed
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
RUN=()

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A reader that takes one line and goes: an endless run ends at once, quietly, with success, and
# the line the reader took is whole, ended as the platform ends lines.
process_check_pipe_closed() {
    local secs=$1 ending=$2 kind statuses
    for kind in "uniform 1 6" gaussian; do
        # shellcheck disable=SC2086 # the kind's words
        timeout "$secs" "${RUN[@]}" $kind 9223372036854775807 2>"$work/err" |
            head -n 1 >"$work/first"
        statuses=("${PIPESTATUS[@]}")
        [ "${statuses[0]}" -eq 0 ] || fail "$kind into | head -1: exit code ${statuses[0]}"
        [ ! -s "$work/err" ] || fail "$kind into | head -1: standard error: $(cat "$work/err")"
        [ "$(wc -l <"$work/first")" -eq 1 ] || fail "$kind into | head -1: no first line"
        if [ "$ending" = crlf ]; then
            grep -q $'\r$' "$work/first" || fail "$kind into | head -1: no line ended by \\r\\n"
        else
            ! grep -q $'\r' "$work/first" || fail "$kind into | head -1: a carriage return"
        fi
    done
}

# A full disk is never a silent success, whichever text was being written.
process_check_full_disk() {
    local message=$1 status
    shift
    "${RUN[@]}" "$@" >/dev/full 2>"$work/err"
    status=$?
    [ $status -eq 1 ] || fail "$* > /dev/full: exit code $status"
    [[ $(cat "$work/err") =~ $message ]] || fail "$* > /dev/full: standard error: $(cat "$work/err")"
}

process_checks_done() {
    if [ $failures -gt 0 ]; then
        echo "$failures process checks failed" >&2
        exit 1
    fi
    echo "process checks passed"
}
