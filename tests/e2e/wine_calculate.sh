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

wine_session_start "$exe"
wine_wait_window Untitled 60 >/dev/null || fail "the about window did not open"
about_shown=$(now_ms)
main=$(wine_wait_window "Random Number Generator" 30) || fail "the main window did not open"
waited=$(($(now_ms) - about_shown))
# The about window stays for 4 s; the poll that saw it may have come a little late.
[ $waited -ge 3000 ] || fail "the main window came ${waited} ms after the about window"
wine_wait_gone Untitled 5 || fail "the about window stayed after the main window opened"
echo "main window $main after $waited ms"

wine_focus "$main"
sleep 0.5
# The focus starts in the low field; Tab leads on to the high field, and Shift+Tab twice back
# past the low field into the count field, whose "1" is then selected and typed over.
xdotool type --delay 60 "$low"
xdotool key --delay 60 Tab
xdotool type --delay 60 "$high"
xdotool key --delay 60 shift+Tab shift+Tab
xdotool type --delay 60 "$count"
sleep 0.3
wine_click "$main" $((25 + 50)) $((480 + 20)) # the middle of Calculate

# Copy the output area until it holds every line: the numbers appear one at a time.
marker="clipboard before the copy"
printf "%s" "$marker" | xclip -quiet -i -selection clipboard -loops 1 >/dev/null 2>&1 &
marker_pid=$!
numbers=""
deadline=$(($(now_ms) + 20000))
while :; do
    wine_click "$main" $((330 + 55)) $((128 + 160)) # inside the output area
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
    [ "$n" -ge $low ] && [ "$n" -le $high ] || fail "$n lies outside $low to $high"
done <<<"$numbers"
distinct=$(sort -u <<<"$numbers" | wc -l)
[ "$distinct" -gt 1 ] || fail "all $count numbers are the same"

wine_focus "$main"
xdotool key ctrl+q
wine_wait_exit 30 || fail "Ctrl+Q did not end the program"
[ "$WINE_STATUS" -eq 0 ] || fail "the program exited with $WINE_STATUS"
echo "PASS: $count numbers from $low to $high, exit code 0"
