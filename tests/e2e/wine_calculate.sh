#!/usr/bin/env bash
# The Windows program under wine, used as a person uses it: the about window, four seconds later
# the main window; bounds and a count typed with the keyboard, a click on Calculate, the numbers
# copied out of the output area through the clipboard; Ctrl+Q ends the program with exit code 0.
#   wine_calculate.sh Vardelume.exe
set -euo pipefail
# shellcheck source=../harness/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"

exe=$1
low=12
high=345
count=25

session_display
session_start "$exe"
session_handover
[ "$SESSION_HANDOVER_MS" -ge 3000 ] ||
    session_fail "the main window came $SESSION_HANDOVER_MS ms after the about window"
session_pass "main window after $SESSION_HANDOVER_MS ms"

session_focus "$SESSION_MAIN"
# The focus starts in the low field; Tab leads on to the high field, and Shift+Tab twice back
# past the low field into the count field, whose "1" is then selected and typed over.
session_type "$low"
session_keys Tab
session_type "$high"
session_keys shift+Tab shift+Tab
session_type "$count"
session_click CalcBtn

# The numbers appear one at a time, and a copy made meanwhile holds those shown so far: the
# output area is copied until it holds as many lines as were asked for.
deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
while :; do
    session_click RandomFld
    numbers=$(session_copy "ctrl+a ctrl+c")
    lines=$(printf '%s' "$numbers" | grep -c . || true)
    [ "$lines" -lt $count ] && [ "$(session_now_ms)" -lt $deadline ] || break
done

echo "copied:" $numbers
lines=$(printf "%s\n" "$numbers" | grep -c . || true)
[ "$lines" -eq $count ] || session_fail "the output area holds $lines lines, asked for $count"
while read -r n; do
    [[ $n =~ ^-?[0-9]+$ ]] || session_fail "\"$n\" is not an integer"
    if [ "$n" -lt $low ] || [ "$n" -gt $high ]; then
        session_fail "$n lies outside $low to $high"
    fi
done <<<"$numbers"
distinct=$(sort -u <<<"$numbers" | wc -l)
[ "$distinct" -gt 1 ] || session_fail "all $count numbers are the same"

session_quit_ok
echo "PASS: $count numbers from $low to $high, exit code 0"
