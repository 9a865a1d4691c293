#!/usr/bin/env bash
# The program copes with broken picture files: started beside a "pictures" folder holding a
# truncated PNG, a text file named .png, an empty or cut-off JPEG, or no folder at all, it shows
# its windows, draws numbers and quits with 0 on Ctrl+Q.
# Usage: broken_pictures_test.sh PROGRAM PICTURES_DIR
set -u
program=$1
pictures=$2
source "$(dirname "$0")/program_session.sh"
session_require Xvfb xdotool xclip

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

session_display
failures=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    damage=${entry#*|}
    dir=$(mktemp -d)
    cp "$program" "$dir/vardelume"
    if [ "$damage" != no-folder ]; then
        cp -r "$pictures" "$dir/pictures"
        IFS=';' read -ra steps <<<"$damage"
        for step in "${steps[@]}"; do
            (cd "$dir/pictures" && break_picture $step)
        done
    fi

    session_start "$dir"
    session_main_window
    session_calculate 3 9 4
    output=$(session_output)
    session_quit

    problem=
    lines=$(printf '%s\n' "$output" | grep -c .)
    if [ "$lines" -ne 4 ] || printf '%s\n' "$output" | grep -qv '^[3-9]$'; then
        problem="drew '$output' instead of four numbers from 3 to 9"
    elif [ "$PROGRAM_STATUS" -ne 0 ]; then
        problem="quit with exit code $PROGRAM_STATUS"
    elif grep -qiE 'unexpected error|AddressSanitizer|runtime error' "$dir/stderr"; then
        problem="reported: $(cat "$dir/stderr")"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $name: $problem"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
    rm -rf "$dir"
done
exit $((failures > 0))
