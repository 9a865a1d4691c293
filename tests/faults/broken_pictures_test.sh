#!/usr/bin/env bash
# The program copes with broken picture files: started beside a "pictures" folder holding a
# truncated PNG, a text file named .png, an empty or cut-off JPEG, or no folder at all, it shows
# its windows, draws numbers and quits with 0 on Ctrl+Q. Each case needs a program start of its
# own (the pictures are read at start-up); the cases run side by side, each on its own display.
# Usage: broken_pictures_test.sh PROGRAM PICTURES_DIR
set -u
program=$1
pictures=$2
# shellcheck source=../harness/session.sh
source "$(dirname "$0")/../harness/session.sh"
require_tools Xvfb xdotool xclip

# What each case does to the folder, one operation per picture: truncate (cut in the middle),
# text (a text file under the picture's name), empty, remove; or "no-folder".
cases=(
    "truncated banner|truncate Rtitle.png"
    "text file as the icon|text icon2.png"
    "empty citation picture|empty Question.jpg"
    "cut-off citation picture|truncate Question.jpg"
    "missing banner and icon|remove Rtitle.png;remove icon2.png"
    "every picture broken|text Rtitle.png;truncate icon2.png;empty Question.jpg"
    "no pictures folder|no-folder"
)

break_picture() {
    local how=$1 file=$2
    local size
    # The same damage to the picture drawn for scaled displays.
    for target in "$file" "${file%.*}@2x.${file##*.}"; do
        case $how in
        truncate)
            size=$(stat -c %s "$target")
            truncate -s $((size / 2)) "$target" ;;
        text) echo "not a picture" >"$target" ;;
        empty) : >"$target" ;;
        remove) rm -f "$target" ;;
        *) session_fail "unknown damage $how" ;;
        esac
    done
}

# One case in a session of its own: the program beside the damaged folder, a request, Ctrl+Q.
run_case() {
    local name=$1 damage=$2 dir output lines steps step
    session_init
    dir=$SESSION_WORK/app
    mkdir "$dir"
    cp "$program" "$dir/vardelume"
    if [ "$damage" != no-folder ]; then
        cp -r "$pictures" "$dir/pictures"
        IFS=';' read -ra steps <<<"$damage"
        for step in "${steps[@]}"; do
            # shellcheck disable=SC2086 # the operation and the file
            (cd "$dir/pictures" && break_picture $step)
        done
    fi

    session_display
    session_start "$dir/vardelume"
    session_main_window
    session_focus "$SESSION_MAIN"
    session_calculate 3 9 4
    output=$(session_read_output 4)
    session_quit

    lines=$(printf '%s\n' "$output" | grep -c .)
    if [ "$lines" -ne 4 ] || grep -qv '^[3-9]$' <<<"$output"; then
        session_fail "$name: drew '$output' instead of four numbers from 3 to 9"
    elif [ "$SESSION_STATUS" -ne 0 ]; then
        session_fail "$name: quit with exit code $SESSION_STATUS"
    elif grep -qiE 'unexpected error|AddressSanitizer|runtime error' "$SESSION_LOG"; then
        session_fail "$name: reported: $(cat "$SESSION_LOG")"
    fi
    echo "ok: $name"
}

pids=()
for k in "${!cases[@]}"; do
    entry=${cases[$k]}
    run_case "${entry%%|*}" "${entry#*|}" >"$SESSION_WORK/case$k.log" 2>&1 &
    pids+=($!)
done
failures=0
for k in "${!cases[@]}"; do
    wait "${pids[$k]}" || failures=$((failures + 1))
    cat "$SESSION_WORK/case$k.log"
done
exit $((failures > 0))
