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
expect_handover "$SESSION_HANDOVER_MS"

session_focus "$SESSION_MAIN"
# The focus starts in the low field; Tab leads on to the high field, and Shift+Tab twice back
# past the low field into the count field, whose "1" is then selected and typed over.
session_type "$low"
session_keys Tab
session_type "$high"
session_keys shift+Tab shift+Tab
session_type "$count"
session_click CalcBtn

# The numbers appear one at a time; the output area is copied until it holds them all.
numbers=$(session_read_output "$count")
echo "copied:" $numbers
expect_uniform_lines "$low" "$high" "$count" "$numbers"

session_quit_ok
echo "PASS: $count numbers from $low to $high, exit code 0"
