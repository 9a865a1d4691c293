#!/usr/bin/env bash
# The same real keys, typed into the three entry fields of the Linux program and of the Windows
# program under wine, on one private X display, leave the same text in each field.
#   tests/e2e/same_keys.sh path/to/vardelume path/to/Vardelume.exe
set -euo pipefail

linux_program=$(realpath "$1")
windows_program=$(realpath "$2")
# shellcheck source=../harness/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"

# Digits and the keys that pass the filter, among keys it refuses: chords, the clipboard keys,
# keys that move the caret or delete, Return and Escape, characters outside its range.
readonly kKeys="1 2 ctrl+a 5 shift+Insert Left 7 BackSpace Home 3 Delete End minus period slash
a space plus comma colon Return Escape Up Down Right ctrl+y ctrl+shift+z ctrl+b ctrl+Insert
shift+Delete 8 9"

# Types the keys into each field of PROGRAM, emptied first; prints "FIELD=TEXT" lines.
type_into_fields() {
    local field
    session_start "$1"
    session_main_window
    session_focus "$SESSION_MAIN"
    for field in LowFld HighFld repsFld; do
        session_click "$field"
        session_keys Tab shift+Tab BackSpace
        # shellcheck disable=SC2086 # one word per key
        session_keys $kKeys
        echo "$field=$(session_field_text)"
    done
    session_quit
    [ "$SESSION_STATUS" -eq 0 ] || session_fail "$1 ended with exit code $SESSION_STATUS"
}

session_display
type_into_fields "$linux_program" >"$SESSION_WORK/linux.txt"
linux=$(cat "$SESSION_WORK/linux.txt")
# On the same display, in a wine prefix of the session's own.
type_into_fields "$windows_program" >"$SESSION_WORK/windows.txt"
windows=$(cat "$SESSION_WORK/windows.txt")

echo "Linux:   " $linux
echo "Windows: " $windows
[ "$linux" = "$windows" ] || session_fail "the two programs left different texts"
grep -q '^LowFld=.' <<<"$linux" || session_fail "nothing was typed"
echo "ok: the same keys left the same field texts in both programs"
