#!/usr/bin/env bash
# The focus follows the user through the advisories, with real X input: each advisory is
# dismissed with Return, the next click on a field lands in that field, and the digits typed
# there reach the request. Then the window is left for another one and a click on a field
# brings it back with the focus where the click went.
#   tests/e2e/focus_advisories.sh path/to/vardelume [--window-manager]
#   tests/e2e/focus_advisories.sh path/to/Vardelume.exe                        (under wine)
# Without the option no window manager runs (a kiosk session); with it, openbox does. The Linux
# program gets a private Xvfb; the Windows one the display of its wine prefix
# (VARDELUME_E2E_WINEPREFIX, see wine_session.sh), where wine's clipboard is published. That
# prefix keeps its windows unmanaged, so a window manager has no say over them: the Windows
# program is run without one.
set -euo pipefail

program=$(realpath "$1")
with_wm=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$here/../.." && pwd)
# shellcheck source=linux_x11.sh
. "$here/linux_x11.sh"
windows=""
[[ $program == *.exe ]] && windows=yes

readonly kMain="Random Number Generator"
readonly kMessage="Vardelume"
# Layout points (the middle of each control) in the form's units.
readonly kCalculate="75 500"
readonly kLow="140 254"
readonly kHigh="140 284"

work=$(mktemp -d)
app_pid=""
wm_pid=""
scratch_pid=""

cleanup() {
    local pid
    for pid in "$app_pid" "$scratch_pid" "$wm_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    x11_stop_display
    if [ -n "$windows" ] && declare -F wine_env_stop >/dev/null; then wine_env_stop; fi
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

# POINT is "x y": left unquoted, it gives x11_click its two arguments.
click() {
    # shellcheck disable=SC2086
    x11_click "$main" $1
}

# Calculate, then the advisory that answers it, dismissed with Return where the keyboard focus
# is. Ctrl+C copies a box's title, text and button where the box offers it (the Windows box
# does; the Qt box on X11 copies nothing): the text is checked where it can be read, and the
# fields' texts, read afterwards, say which advisory it was in any case.
expect_advisory() {
    local want=$1 copied
    click "$kCalculate"
    x11_wait_window "$kMessage" 10 >/dev/null || fail "no advisory after Calculate (expected \"$want\")"
    sleep 0.2
    copied=$(x11_copied_by ctrl+c)
    if [ -n "$copied" ]; then
        printf '%s\n' "$copied" | grep -qxF "$want" ||
            fail "the advisory says \"$(printf '%s' "$copied" | sed -n 4p)\", expected \"$want\""
        pass "advisory \"$want\", read off the box"
    fi
    xdotool key Return
    x11_wait_gone "$kMessage" 5 || fail "Return did not close the advisory"
    pass "an advisory came and Return closed it"
}

# The focused field's whole text: Tab and Shift+Tab come back to it with its text selected.
expect_focused_text() {
    local what=$1 want=$2 got
    got=$(x11_copied_by "Tab shift+Tab ctrl+c")
    [ "$got" = "$want" ] || fail "$what holds \"$got\", expected \"$want\""
    pass "$what holds \"$want\""
}

# The window that has the X input focus; without a window manager that is the toolkit's own
# window, with one the program's window inside the manager's frame.
focused_window() {
    xdotool getwindowfocus 2>/dev/null || true
}

# Whether the main window has the X input focus within a few seconds (a loaded machine may
# take its time over a click or a closed box).
main_gets_focus() {
    local _
    for _ in $(seq 1 100); do
        [ "$(focused_window)" = "$main" ] && return 0
        sleep 0.05
    done
    return 1
}

command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xclip >/dev/null &&
    command -v xev >/dev/null || fail "needs Xvfb, xdotool, xclip and xev (scripts/install-deps.sh)"
if [ -n "$windows" ]; then
    export WINEPREFIX="${VARDELUME_E2E_WINEPREFIX:-$checkout/build/wine-e2e-prefix}"
    unset DISPLAY
    # shellcheck source=../../scripts/wine-env.sh
    . "$checkout/scripts/wine-env.sh"
else
    x11_start_display || fail "could not start Xvfb"
fi

if [ "$with_wm" = --window-manager ] && [ -n "$windows" ]; then
    fail "the wine prefix keeps its windows unmanaged: run the Windows program without --window-manager"
fi
if [ "$with_wm" = --window-manager ]; then
    command -v openbox >/dev/null || fail "needs openbox (scripts/install-deps.sh test)"
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox --sm-disable \
        >"$work/openbox.log" 2>&1 </dev/null &
    wm_pid=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        fail "openbox did not take over the display"
    pass "openbox manages the display"
else
    pass "no window manager"
fi

if [ -n "$windows" ]; then
    # The program finds its pictures beside itself, never in the current folder.
    (cd / && exec "$VARDELUME_WINE" "$program" >"$work/program.log" 2>&1 </dev/null) &
else
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    "$program" >"$work/program.log" 2>&1 &
fi
app_pid=$!
main=$(x11_wait_window "$kMain" 60) || fail "the main window did not appear"
x11_content_origin "$main" || fail "cannot place the form in the main window"
main_gets_focus || fail "the main window did not take the focus when it appeared"
pass "the main window has the focus"

# Both bounds as the fields hold them, read from the low field, where each activation puts the
# focus, and the high field after Tab; the focus goes back to the low field.
expect_bounds() {
    expect_focused_text "the low field" "$1"
    xdotool key Tab
    expect_focused_text "the high field" "$2"
    xdotool key shift+Tab
}

# 1. The empty form: the first activation chose the uniform distribution, so the low bound is
#    asked for first.
expect_advisory "Enter lowest random number allowed."
main_gets_focus || fail "the main window is not active after the advisory"
pass "the main window is active again once the advisory is gone"
expect_bounds "" ""

# 2. A low bound typed into the low field: now the high bound is missing.
click "$kLow"
xdotool type --delay 30 5
expect_advisory "Enter highest random number allowed."
main_gets_focus || fail "the main window is not active after the advisory"
expect_bounds 5 ""

# 3. A high bound typed into the high field, one too close: only if the 6 went into the high
#    field does this advisory come (a 6 in the low field leaves the high bound missing).
click "$kHigh"
xdotool type --delay 30 6
expect_advisory "High value must be higher than low value by ≥ 2."
expect_bounds 5 6
pass "each click on a field put the typed digits into that field"

# 4. Another window takes the focus; a click on the high field brings the form back, and the
#    key typed next goes where the click went, though the activation puts the focus into the
#    low field.
xev -geometry 200x100+700+600 >/dev/null 2>&1 </dev/null &
scratch_pid=$!
scratch=$(x11_wait_window "Event Tester" 10) || fail "the scratch window did not appear"
sleep 0.3
xdotool windowactivate --sync "$scratch" 2>/dev/null || xdotool windowfocus --sync "$scratch"
[ "$(focused_window)" != "$main" ] || fail "the scratch window did not take the focus"
# The pointer comes over the form before it clicks, as a hand does.
# shellcheck disable=SC2086
xdotool mousemove --window "$main" $((${kHigh% *} + X11_ORIGIN_X)) $((${kHigh#* } + X11_ORIGIN_Y))
sleep 0.3
click "$kHigh"
xdotool key --delay 30 End BackSpace 9
main_gets_focus || fail "the click did not bring the main window back (the focus is on window $(focused_window), the form is $main)"
# The focus is in the high field: the field before it is the low field, still holding 5.
xdotool key shift+Tab
expect_focused_text "the field before the focused one (the low field)" 5
xdotool key Tab
expect_focused_text "the high field" 9
pass "the click that activated the window put the focus where it was aimed"

x11_quit "$main" "$app_pid" 10
[ -n "$X11_EXIT_CODE" ] || fail "the program is still running 10 s after Ctrl+Q"
app_pid=""
[ "$X11_EXIT_CODE" -eq 0 ] || fail "the program ended with exit code $X11_EXIT_CODE after Ctrl+Q"
pass "Ctrl+Q ended the program with exit code 0"
