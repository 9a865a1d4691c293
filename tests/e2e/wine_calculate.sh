#!/usr/bin/env bash
# The Windows program under wine, used as a person uses it: the about window, four seconds later
# the main window; bounds and a count typed with the keyboard, a click on Calculate, the numbers
# copied out of the output area through the clipboard; Ctrl+Q ends the program with exit code 0.
#   wine_calculate.sh Vardelume.exe
set -euo pipefail
. "$(dirname "$0")/wine_session.sh"

exe=$1
low=12
high=345
count=25

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wine_open_program "$exe" || fail "the program did not open its main window"

wine_focus "$WINE_MAIN"
sleep 0.5
# The focus starts in the low field; Tab leads on to the high field, and Shift+Tab twice back
# past the low field into the count field, whose "1" is then selected and typed over.
xdotool type --delay 60 "$low"
xdotool key --delay 60 Tab
xdotool type --delay 60 "$high"
xdotool key --delay 60 shift+Tab shift+Tab
xdotool type --delay 60 "$count"
sleep 0.3
wine_click "$WINE_MAIN" $((25 + 50)) $((480 + 20)) # the middle of Calculate

# Copy the output area until it holds every line: the numbers appear one at a time.
marker="clipboard before the copy"
printf "%s" "$marker" | xclip -quiet -i -selection clipboard -loops 1 >/dev/null 2>&1 &
marker_pid=$!
numbers=""
deadline=$(($(now_ms) + 20000))
while :; do
    wine_click "$WINE_MAIN" $((330 + 55)) $((128 + 160)) # inside the output area
    xdotool key --delay 60 ctrl+a ctrl+c
    sleep 0.3
    numbers=$(wine_clipboard)
    lines=$(printf '%s' "$numbers" | grep -c . || true)
    [ "$lines" -ge $count ] && break
    [ "$(now_ms)" -lt $deadline ] || break
done
kill "$marker_pid" 2>/dev/null || true

[ "$numbers" != "$marker" ] || fail "nothing was copied from the output area"
echo "copied:" $numbers
lines=$(printf "%s\n" "$numbers" | grep -c . || true)
[ "$lines" -eq $count ] || fail "the output area holds $lines lines, asked for $count"
while read -r n; do
    [[ $n =~ ^-?[0-9]+$ ]] || fail "\"$n\" is not an integer"
    if [ "$n" -lt $low ] || [ "$n" -gt $high ]; then
        fail "$n lies outside $low to $high"
    fi
done <<<"$numbers"
distinct=$(sort -u <<<"$numbers" | wc -l)
[ "$distinct" -gt 1 ] || fail "all $count numbers are the same"

wine_quit_program "$WINE_MAIN" || fail "Ctrl+Q did not end the program with exit code 0"
echo "PASS: $count numbers from $low to $high, exit code 0"
