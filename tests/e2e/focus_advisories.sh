#!/usr/bin/env bash
# The focus follows the user through the advisories, with real X input: each advisory is
# dismissed with Return, the next click on a field lands in that field, and the digits typed
# there reach the request. Then the window is left for another one and a click on a field
# brings it back with the focus where the click went.
#   tests/e2e/focus_advisories.sh path/to/vardelume [--window-manager]
#   tests/e2e/focus_advisories.sh path/to/Vardelume.exe                        (under wine)
# Without the option no window manager runs (a kiosk session); with it, openbox does. Each run
# has a display of its own, and the Windows program a wine prefix of its own on it, where wine's
# clipboard is published. The prefix keeps its windows unmanaged, so a window manager has no say
# over them: the Windows program is run without one.
set -euo pipefail

program=$(realpath "$1")
with_wm=${2:-}
# shellcheck source=../harness/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"
require_tools xev

# Calculate, then the advisory that answers it, dismissed with Return where the keyboard focus
# is. The fields' texts, read afterwards, say which advisory it was: neither box copies its text
# on Ctrl+C here (the Qt box on X11 does not offer it, nor does wine's), and a Ctrl+C pressed in
# the box must leave it for Return to close.
expect_advisory() {
    session_click CalcBtn
    session_wait_message >/dev/null
    session_keys ctrl+c Return
    session_wait_gone "$MESSAGE_TITLE"
    session_pass "an advisory came and Return closed it"
}

# The window that has the X input focus; without a window manager that is the toolkit's own
# window, with one the program's window inside the manager's frame.
focused_window() {
    xdotool getwindowfocus 2>/dev/null || true
}

main_gets_focus() {
    session_wait_focus "$SESSION_MAIN"
}

session_display
if [ "$with_wm" = --window-manager ] && [[ $program == *.exe ]]; then
    session_fail "the wine prefix keeps its windows unmanaged: run the Windows program without --window-manager"
fi
if [ "$with_wm" = --window-manager ]; then
    session_window_manager
    session_pass "openbox manages the display"
else
    session_pass "no window manager"
fi

session_start "$program"
session_main_window
main_gets_focus || session_fail "the main window did not take the focus when it appeared"
session_pass "the main window has the focus"

# Both bounds as the fields hold them, read from the low field, where each activation puts the
# focus, and the high field after Tab; the focus goes back to the low field.
expect_bounds() {
    expect_focused_text "the low field" "$1"
    session_keys Tab
    expect_focused_text "the high field" "$2"
    session_keys shift+Tab
}

# 1. The empty form: the first activation chose the uniform distribution, so the low bound is
#    asked for first.
expect_advisory "Enter lowest random number allowed."
main_gets_focus || session_fail "the main window is not active after the advisory"
session_pass "the main window is active again once the advisory is gone"
expect_bounds "" ""

# 2. A low bound typed into the low field: now the high bound is missing.
session_click LowFld
session_type 5
expect_advisory "Enter highest random number allowed."
main_gets_focus || session_fail "the main window is not active after the advisory"
expect_bounds 5 ""

# 3. A high bound typed into the high field, one too close: only if the 6 went into the high
#    field does this advisory come (a 6 in the low field leaves the high bound missing).
session_click HighFld
session_type 6
expect_advisory "High value must be higher than low value by ≥ 2."
expect_bounds 5 6
session_pass "each click on a field put the typed digits into that field"

# 4. Another window takes the focus; a click on the high field brings the form back, and the
#    key typed next goes where the click went, though the activation puts the focus into the
#    low field.
xev -geometry 200x100+700+600 >/dev/null 2>&1 </dev/null &
scratch_pid=$!
end_scratch() { kill "$scratch_pid" 2>/dev/null || true; }
session_on_exit end_scratch
scratch=$(session_wait_window "Event Tester")
xdotool windowactivate --sync "$scratch" 2>/dev/null || xdotool windowfocus --sync "$scratch"
[ "$(focused_window)" != "$SESSION_MAIN" ] || session_fail "the scratch window did not take the focus"
# Qt counts its window inactive 100 ms after it has handled the loss of the focus (it waits that
# long for the focus to come back to one of its windows), and only a click on a window it counts
# inactive activates it. The program answers a request for the clipboard, which it holds since
# the last copy, once it has handled every event before the request: answered before and after
# those 100 ms, the window is inactive for it.
if [ "$SESSION_PLATFORM" = linux ]; then
    [ "$(session_clipboard)" = 6 ] || session_fail "the program does not hold the copied 6"
    sleep 0.1
    [ "$(session_clipboard)" = 6 ] || session_fail "the program does not hold the copied 6"
    [ "$(session_clipboard)" = 6 ] || session_fail "the program does not hold the copied 6"
fi
# The pointer comes over the form before it clicks, as a hand does; the keys come once the click
# has given the window the focus.
session_move HighFld
session_click HighFld
main_gets_focus || session_fail "the click did not bring the main window back (the focus is on window $(focused_window), the form is $SESSION_MAIN)"
session_keys End BackSpace 9
# The focus is in the high field: the field before it is the low field, still holding 5.
session_keys shift+Tab
expect_focused_text "the field before the focused one (the low field)" 5
session_keys Tab
expect_focused_text "the high field" 9
session_pass "the click that activated the window put the focus where it was aimed"

session_quit_ok
