#!/usr/bin/env bash
# End to end on the native Linux program: starts it on a private Xvfb and uses it as a person
# would, with real X keyboard and mouse input and the real clipboard.
#   tests/e2e/linux_e2e.sh path/to/vardelume
# Needs Xvfb, xdotool and xclip; no window manager and no desktop.
set -euo pipefail

program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=linux_x11.sh
. "$here/linux_x11.sh"

readonly kMain="Random Number Generator"
readonly kAbout="Untitled"
readonly kMessage="Vardelume"

# Layout points (the centre of each control) in the form's units.
readonly kCalculate="75 500"
readonly kClear="401 500"
readonly kGaussian="75 165"
readonly kOutput="385 290"

work=$(mktemp -d)
app_pid=""

cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    x11_stop_display
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "program output:" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

pass() { echo "ok   $*"; }

# The text of the focused control, all of it, through the clipboard: selected with Ctrl+A in the
# output area, and in an entry field (which refuses Ctrl+A) by Tab and Shift+Tab, which come back
# to it with its whole text selected.
copy_focused() {
    if [ "${1:-field}" = area ]; then
        x11_copied_by "ctrl+a ctrl+c"
    else
        x11_copied_by "Tab shift+Tab ctrl+c"
    fi
}

# POINT is "x y": left unquoted, it gives x11_click its two arguments.
click() {
    # shellcheck disable=SC2086
    x11_click "$main" $1
}

output_text() {
    click "$kOutput"
    copy_focused area
}

expect_focused_text() {
    local what=$1 want=$2 got
    got=$(copy_focused)
    [ "$got" = "$want" ] || fail "$what holds \"$got\", expected \"$want\""
    pass "$what holds \"$want\""
}

# Uniform lines: LOW HIGH COUNT TEXT. Every line a whole number within the bounds, the count
# exact, and not one value repeated throughout (a stuck source).
check_uniform() {
    local low=$1 high=$2 count=$3 text=$4 lines bad distinct
    lines=$(printf '%s\n' "$text" | grep -c . || true)
    [ "$lines" -eq "$count" ] || fail "uniform run listed $lines lines, expected $count"
    bad=$(printf '%s\n' "$text" | grep -v -E '^[0-9]+$' | head -n 1 || true)
    [ -z "$bad" ] || fail "uniform line \"$bad\" is not a whole number"
    bad=$(printf '%s\n' "$text" | awk -v lo="$low" -v hi="$high" '$1 < lo || $1 > hi' | head -n 1)
    [ -z "$bad" ] || fail "uniform line $bad lies outside $low..$high"
    distinct=$(printf '%s\n' "$text" | sort -u | wc -l)
    [ "$distinct" -ge 2 ] || fail "all $count uniform lines are the same number"
    pass "uniform: $count lines, all within $low..$high, $distinct distinct values"
}

# Gaussian lines: sign, no leading zero, point, six digits; both signs among COUNT draws.
check_gaussian() {
    local count=$1 text=$2 lines bad
    lines=$(printf '%s\n' "$text" | grep -c . || true)
    [ "$lines" -eq "$count" ] || fail "Gaussian run listed $lines lines, expected $count"
    bad=$(printf '%s\n' "$text" | grep -v -E '^[+-]([1-9][0-9]?)?\.[0-9]{6}$' | head -n 1 || true)
    [ -z "$bad" ] || fail "Gaussian line \"$bad\" is not written as +##.000000"
    printf '%s\n' "$text" | grep -q '^+' || fail "no positive draw among $count"
    printf '%s\n' "$text" | grep -q '^-' || fail "no negative draw among $count"
    pass "Gaussian: $count lines, each a signed six-place decimal, both signs present"
}

command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xclip >/dev/null ||
    fail "needs Xvfb, xdotool and xclip (scripts/install-deps.sh installs them)"
x11_start_display || fail "could not start Xvfb"

# Start-up: the about window first, the main window about four seconds later in its place.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
x11_wait_window "$kAbout" 20 >/dev/null || fail "the start-up screen \"$kAbout\" did not appear"
about_at=$(x11_now_ms)
[ -z "$(x11_window "$kMain")" ] || fail "the main window is shown together with the start-up screen"
pass "start-up screen \"$kAbout\" shown first"
main=$(x11_wait_window "$kMain" 20) || fail "the main window did not appear"
handover=$(($(x11_now_ms) - about_at))
[ "$handover" -ge 3000 ] && [ "$handover" -le 8000 ] ||
    fail "the main window appeared $handover ms after the start-up screen, expected about 4000"
x11_wait_gone "$kAbout" 3 || fail "the start-up screen stays after the hand-over"
pass "main window \"$kMain\" took over after $handover ms; the start-up screen is gone"

x11_content_origin "$main" || fail "cannot place the form in the main window"
if [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$main" ]; then
    x11_focus "$main"
fi

# A uniform request, typed: the focus starts in the low field, Tab leads to the high field,
# Shift+Tab back through the low field to the count field.
xdotool type --delay 30 3
xdotool key Tab
xdotool type --delay 30 9
expect_focused_text "the field after Tab (high)" 9
xdotool key shift+Tab
expect_focused_text "the field where typing began (low)" 3
xdotool key shift+Tab
expect_focused_text "the count field" 1
xdotool type --delay 30 25
expect_focused_text "the count field" 25
click "$kCalculate"
check_uniform 3 9 25 "$(output_text)"

# A Gaussian request: the radio button empties the form and leaves the focus in the count field.
click "$kGaussian"
expect_focused_text "the count field after choosing Gaussian" 1
xdotool type --delay 30 40
click "$kCalculate"
check_gaussian 40 "$(output_text)"

# Clear empties the output: what is typed into the area afterwards is all it holds.
click "$kClear"
click "$kOutput"
xdotool type --delay 30 x
got=$(copy_focused area)
[ "$got" = x ] || fail "after Clear the output area still holds \"${got:0:40}...\""
pass "Clear emptied the output area"

# Clear left the low field empty: Calculate answers with a message box, which Return closes.
click "$kCalculate"
x11_wait_window "$kMessage" 10 >/dev/null || fail "no message box for a request without a low value"
xdotool key Return
x11_wait_gone "$kMessage" 5 || fail "Return did not close the message box"
pass "a request without a low value is answered with a message box"

# Ctrl+Q ends the run with exit code 0.
x11_quit "$main" "$app_pid" 10
[ -n "$X11_EXIT_CODE" ] || fail "the program is still running 10 s after Ctrl+Q"
app_pid=""
[ "$X11_EXIT_CODE" -eq 0 ] || fail "the program ended with exit code $X11_EXIT_CODE after Ctrl+Q"
pass "Ctrl+Q ended the program with exit code 0"
