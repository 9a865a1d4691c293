#!/usr/bin/env bash
# The random source is never seeded the same way twice: two runs of the program, started side by
# side (each on its own display) and each asked for the same numbers from 0 to 999999 in its
# first Calculate, draw different first numbers (two equal draws of a fresh source come by
# chance once in a million).
# Usage: fresh_seed_test.sh PROGRAM PICTURES_DIR
set -u
program=$1
pictures=$2
# shellcheck source=../harness/session.sh
source "$(dirname "$0")/../harness/session.sh"
require_tools Xvfb xdotool xclip

dir=$SESSION_WORK/app
mkdir "$dir"
cp "$program" "$dir/vardelume"
cp -r "$pictures" "$dir/pictures"

# One run in a session of its own; prints its five numbers.
run() {
    local output
    session_init
    session_display
    session_start "$dir/vardelume"
    session_main_window
    session_focus "$SESSION_MAIN"
    session_calculate 0 999999 5
    output=$(session_read_output 5)
    session_quit
    [ "$SESSION_STATUS" -eq 0 ] || session_fail "quit with exit code $SESSION_STATUS"
    if [ "$(printf '%s\n' "$output" | grep -cE '^(0|[1-9][0-9]{0,5})$')" -ne 5 ]; then
        session_fail "drew '$output' instead of five numbers from 0 to 999999"
    fi
    printf '%s\n' "$output"
}

run >"$SESSION_WORK/run1" 2>"$SESSION_WORK/run1.err" &
one=$!
run >"$SESSION_WORK/run2" 2>"$SESSION_WORK/run2.err" &
two=$!
failed=0
wait $one || { echo "run 1:"; cat "$SESSION_WORK/run1.err"; failed=1; }
wait $two || { echo "run 2:"; cat "$SESSION_WORK/run2.err"; failed=1; }
[ $failed -eq 0 ] || session_fail "a run did not draw its numbers"
first=()
for run in 1 2; do
    echo "run $run: $(tr '\n' ' ' <"$SESSION_WORK/run$run")"
    first+=("$(head -n 1 "$SESSION_WORK/run$run")")
done
[ "${first[0]}" != "${first[1]}" ] || session_fail "both runs drew ${first[0]} first"
echo "ok: first draws ${first[0]} and ${first[1]}"
