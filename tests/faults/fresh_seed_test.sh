#!/usr/bin/env bash
# The random source is never seeded the same way twice: two runs of the program, each asked
# for the same numbers from 0 to 999999 in its first Calculate, draw different first numbers
# (two equal draws of a fresh source come by chance once in a million).
# Usage: fresh_seed_test.sh PROGRAM PICTURES_DIR
set -u
program=$1
pictures=$2
source "$(dirname "$0")/program_session.sh"
session_require Xvfb xdotool xclip

dir=$(mktemp -d)
cp "$program" "$dir/vardelume"
cp -r "$pictures" "$dir/pictures"

session_display
first=()
for run in 1 2; do
    session_start "$dir"
    session_main_window
    session_calculate 0 999999 5
    output=$(session_output)
    session_quit
    [ "$PROGRAM_STATUS" -eq 0 ] || session_fail "run $run quit with exit code $PROGRAM_STATUS"
    if [ "$(printf '%s\n' "$output" | grep -cE '^(0|[1-9][0-9]{0,5})$')" -ne 5 ]; then
        session_fail "run $run drew '$output' instead of five numbers from 0 to 999999"
    fi
    first+=("$(printf '%s\n' "$output" | head -n 1)")
    echo "run $run: $(printf '%s ' $output)"
done
rm -rf "$dir"
[ "${first[0]}" != "${first[1]}" ] || session_fail "both runs drew ${first[0]} first"
echo "ok: first draws ${first[0]} and ${first[1]}"
