#!/usr/bin/env bash
# End to end on the native Linux program: starts it on a private Xvfb and uses it as a person
# would, with real X keyboard and mouse input and the real clipboard.
#   tests/e2e/linux_e2e.sh path/to/vardelume
# Needs Xvfb, xdotool and xclip; no window manager and no desktop.
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=../harness/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"

session_display

# Start-up: the about window first, the main window its timer's period later in its place.
session_start "$program"
session_handover
expect_handover "$SESSION_HANDOVER_MS" $((2 * CHECK_HANDOVER_MS))
session_pass "the main window \"$FORM_TITLE\" replaced the start-up screen"
session_focus "$SESSION_MAIN"

# A uniform request, typed: the focus starts in the low field, Tab leads to the high field,
# Shift+Tab back through the low field to the count field.
session_type 3
session_keys Tab
session_type 9
expect_focused_text "the field after Tab (high)" 9
session_keys shift+Tab
expect_focused_text "the field where typing began (low)" 3
session_keys shift+Tab
expect_focused_text "the count field" 1
session_type 25
expect_focused_text "the count field" 25
session_click CalcBtn
output=$(session_read_output 25)
expect_uniform_lines 3 9 25 "$output"

# The primary selection: a double click on the first line selects its number and offers it, as
# any text does on X11, and a middle click pastes it where it is pressed. Reading the output
# left the last lines on screen; Ctrl+Home brings the first back.
first=${output%%$'\n'*}
session_click RandomFld
session_keys ctrl+Home
read -r _ left top _ <<<"${FORM_CONTROL[RandomFld]}"
session_double_click "$((left + 7)) $((top + 9))"
deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
until [ "$(session_primary)" = "$first" ]; do
    [ "$(session_now_ms)" -lt "$deadline" ] ||
        session_fail "after a double click on \"$first\" the primary selection holds" \
            "\"$(session_primary | head -c 40)\""
    sleep 0.05
done
session_xdo click 2
pasted=$(session_read_output 25)
[ "${pasted%%$'\n'*}" = "$first$first" ] ||
    session_fail "a middle click on the first line made it \"${pasted%%$'\n'*}\"," \
        "not \"$first$first\""
session_pass "a double click offered \"$first\" as the primary selection; a middle click pasted it"

# A Gaussian request: the radio button empties the form and leaves the focus in the count field.
session_click GBtn
expect_focused_text "the count field after choosing Gaussian" 1
session_type 40
session_click CalcBtn
expect_gaussian_lines 40 "$(session_read_output 40)"

# Clear empties the output: what is typed into the area afterwards is all it holds.
session_click ClearBtn
session_click RandomFld
session_type x
got=$(session_copy "ctrl+a ctrl+c")
[ "$got" = x ] || session_fail "after Clear the output area still holds \"${got:0:40}...\""
session_pass "Clear emptied the output area"

# Clear left the low field empty: Calculate answers with a message box, which Return closes.
session_click CalcBtn
session_wait_message >/dev/null
session_keys Return
session_wait_gone "$MESSAGE_TITLE"
session_pass "a request without a low value is answered with a message box"

# Ctrl+Q ends the run with exit code 0.
session_quit_ok
