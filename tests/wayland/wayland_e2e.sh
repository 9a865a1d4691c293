#!/usr/bin/env bash
# End to end under a real Wayland compositor: the built program in a headless sway, typed at
# through a virtual keyboard, clicked at through a virtual pointer, read back through the
# Wayland clipboard, heard through a PulseAudio null sink. One start of the program goes through
# the cases that need no fresh start; one more start shows it on an output scaled 2x, and one
# on sway's Xwayland shows what X11 desktops see of it. Under GNOME Shell or KWin, the same
# start goes through the hand-over, the keys, the advisory (placed over the main window) and the
# end.
#   tests/wayland/wayland_e2e.sh path/to/vardelume [sway|gnome|kwin]
set -uo pipefail

program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source=$(cd "$here/../.." && pwd)
# shellcheck source=wayland_session.sh
. "$here/wayland_session.sh"
WL_DESKTOP=${2:-sway}
case $WL_DESKTOP in
sway)
    require_tools sway swaymsg wtype wl-copy wl-paste jq python3 pulseaudio pactl parec strace \
        Xwayland xprop xkbevd setpriv
    ;;
gnome) require_tools gnome-shell gdbus dbus-daemon jq /usr/bin/python3 pulseaudio pactl parec setpriv ;;
kwin)
    require_tools kwin_wayland gdbus dbus-daemon wl-copy wl-paste jq /usr/bin/python3 pulseaudio \
        pactl parec setpriv
    ;;
*) wl_fail "no desktop \"$WL_DESKTOP\": sway, gnome or kwin" ;;
esac
/usr/bin/python3 -c 'import gi' 2>/dev/null || [ "$WL_DESKTOP" = sway ] || {
    echo "SKIP: python3-gi is not installed"
    exit 77
}

readonly kAppId="vardelume"
# A refused key's bell is far above this; a silent sink records zeros.
readonly kHeard=1000

work=$(mktemp -d)
trap 'wl_cleanup; rm -rf "$work"' EXIT
wl_setup "$work"

# The program reads its pictures beside itself; both are copied where the session's user reads.
# The copy has a name of its own, as a locally built or renamed binary may: the program still
# names its desktop entry.
WL_PROGRAM_NAME=vardelume-under-test
mkdir "$work/app"
cp "$program" "$work/app/$WL_PROGRAM_NAME"
cp -r "$(dirname "$program")/pictures" "$work/app/pictures"
chmod -R a+rX "$work/app"
# The program as it runs before it is installed, even while the package test has it installed:
# its data folders hold the sound theme and no icon theme with its icon.
mkdir "$work/share"
ln -s /usr/share/sounds "$work/share/sounds"
# shellcheck disable=SC2034 # read by wl_start_program
WL_DATA_DIRS="$work/share"

[ -f "$source/packaging/linux/$kAppId.desktop" ] ||
    wl_fail "no desktop entry packaging/linux/$kAppId.desktop for the app id $kAppId"

# The sound server first: a desktop's own sounds would otherwise start one of their own.
wl_start_sound
wl_start_compositor
wl_record_start

click_calculate() { wl_click_control CalcBtn; }
click_gaussian() { wl_click_control GBtn; }

# GNOME's window tracker names the desktop entry it found for the window, KWin the one the
# window names.
readonly -A kDesktopFile=([gnome]="$kAppId.desktop" [kwin]="$kAppId")
# A new window's app id, and on KWin the desktop entry it names, may come a moment after the
# window: they are waited for. Given VIEWS (one look at the windows), a window that shows for a
# while only is asked about in the look that found it first.
expect_app_id() {
    local title=$1 views=${2:-} view deadline want=${kDesktopFile[$WL_DESKTOP]:-}
    deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
    view=$(jq -c --arg title "$title" 'select(.name == $title)' <<<"${views:-$(wl_views)}" |
        sed -n 1p)
    until jq -e --arg id "$kAppId" --arg file "$want" \
        '.app_id == $id and ($file == "" or .desktop_file == $file)' <<<"$view" >/dev/null; do
        [ "$(wl_now_ms)" -lt "$deadline" ] ||
            wl_fail "the window \"$title\" has the app id \"$(jq -r .app_id <<<"$view")\"" \
                "${want:+and the desktop entry \"$(jq -r .desktop_file <<<"$view")\"}," \
                "not $kAppId${want:+ and $want}"
        sleep 0.05
        view=$(wl_view "$title")
    done
}

# The box lies wholly over the main window, its middle within a tenth of the window's size of
# the window's middle.
expect_over_main_window() {
    local box main
    box=$(wl_view "$MESSAGE_TITLE" | jq -c '.rect')
    main=$(wl_view "$FORM_TITLE" | jq -c '.rect')
    echo "     $WL_DESKTOP: main window $(jq -r '"\(.width)x\(.height) at \(.x),\(.y)"' <<<"$main")," \
        "box $(jq -r '"\(.width)x\(.height) at \(.x),\(.y)"' <<<"$box");" \
        "box $(wl_view "$MESSAGE_TITLE" | jq -c '{type, minimizable, maximizable}')"
    jq -e -n --argjson b "$box" --argjson m "$main" '
        $b.x >= $m.x and $b.y >= $m.y and $b.x + $b.width <= $m.x + $m.width and
        $b.y + $b.height <= $m.y + $m.height and
        (($b.x + $b.width / 2) - ($m.x + $m.width / 2) | fabs) <= $m.width / 10 and
        (($b.y + $b.height / 2) - ($m.y + $m.height / 2) | fabs) <= $m.height / 10' >/dev/null ||
        wl_fail "the advisory is not placed over the middle of the main window"
    # mutter places a window as a dialog of its parent, and refuses to minimise it, only when it
    # is a modal dialog (window type 4).
    [ "$WL_DESKTOP" != gnome ] ||
        wl_view "$MESSAGE_TITLE" | jq -e '.type == 4 and (.minimizable | not)' >/dev/null ||
        wl_fail "GNOME does not hold the advisory for a modal dialog of the main window"
}

expect_quit_with_zero() {
    wl_quit
    [ -n "$WL_EXIT_CODE" ] || wl_fail "the program is still running $WL_LIMIT s after Ctrl+Q"
    [ "$WL_EXIT_CODE" -eq 0 ] || wl_fail "Ctrl+Q ended the program with exit code $WL_EXIT_CODE"
    wl_pass "Ctrl+Q ended the program with exit code 0"
}

# --- One start: the hand-over, then the form, its menus and its end.
# The about window's timer starts once the program has made the window, so the main window
# cannot show sooner than the timer's period after the start; how much later depends on the
# machine's load.
started_at=$(wl_now_ms)
wl_start_program "$work/app"
# Both questions are asked of one look at the windows: asked of two, the hand-over could fall
# between them on a loaded machine.
deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
until views=$(wl_views) && grep -qF "\"name\":\"$ABOUT_TITLE\"" <<<"$views"; do
    kill -0 "$WL_PROGRAM_PID" 2>/dev/null || wl_fail "the program ended before its about window showed"
    [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "no window \"$ABOUT_TITLE\" within $WL_LIMIT s"
    sleep 0.05
done
about_at=$(wl_now_ms)
! grep -qF "\"name\":\"$FORM_TITLE\"" <<<"$views" || wl_fail "the main window shows together with the about window"
expect_app_id "$ABOUT_TITLE" "$views"
wl_pass "the about window shows first, app id $kAppId"

wl_wait_view "$FORM_TITLE" >/dev/null
main_at=$(wl_now_ms)
expect_handover $((main_at - started_at))
wl_wait_gone "$ABOUT_TITLE"
expect_app_id "$FORM_TITLE"
expect_focus_on "$FORM_TITLE"
wl_view "$FORM_TITLE" | jq -c '{name, app_id, shell, desktop_file, focused}' |
    sed "s/^/     $WL_DESKTOP: /"
wl_pass "the main window took over $((main_at - about_at)) ms after the about window showed" \
    "($((main_at - started_at)) ms after the start), with the keyboard focus, app id $kAppId"
wl_form_origin "$FORM_TITLE"

# Typing: a letter is refused with the bell and changes nothing, digits pass in silence. The
# focus starts in the low field: Tab leads to the high field, and Shift+Tab twice from there
# through the low field to the count field, which the form fills with "1".
mark=$(wl_record_mark)
wl_keys a
peak=$(wl_record_heard "$mark" "$kHeard")
[ "$peak" -ge "$kHeard" ] || wl_fail "a refused key was not heard (peak $peak of 32767)"
wl_record_quiet
heard=$(wl_record_loudest "$mark")
mark=$(wl_record_mark)
wl_keys 3
peak=$(wl_record_peak "$mark" 0.5)
[ "$peak" -eq 0 ] || wl_fail "a digit that the field takes sounded (peak $peak)"
wl_pass "a refused letter rings the bell (peak $heard of 32767); a digit is typed in silence"
wl_keys -k Tab 9
expect_focused_text "the field after Tab (high)" 9
wl_keys -M shift -k Tab -m shift
expect_focused_text "the field where typing began (low), the refused letter left out" 3
wl_keys -M shift -k Tab -m shift
expect_focused_text "the count field" 1
wl_keys 25

# An advisory: a high value not 2 above the low one. The box rings the bell, takes the focus and
# closes on Return; the focus goes back to the low field.
wl_keys -k Tab -k Tab 4
expect_focused_text "the high field" 4
mark=$(wl_record_mark)
click_calculate
wl_wait_view "$MESSAGE_TITLE" >/dev/null
expect_focus_on "$MESSAGE_TITLE"
expect_app_id "$MESSAGE_TITLE"
expect_over_main_window
peak=$(wl_record_heard "$mark" "$kHeard")
[ "$peak" -ge "$kHeard" ] || wl_fail "the advisory was not heard (peak $peak)"
wl_keys -k Return
wl_wait_gone "$MESSAGE_TITLE"
expect_focus_on "$FORM_TITLE"
expect_focused_text "after the advisory, the focused field (low)" 3
wl_pass "the advisory rang, took the focus over the main window and gave it back to the low" \
    "field on Return"

if [ "$WL_DESKTOP" != sway ]; then
    expect_quit_with_zero
    echo "done in $(($(wl_now_ms) - WL_BEGAN)) ms"
    exit 0
fi

# A Gaussian run: the radio button leaves the focus in the count field; the output is copied with
# Select All and the Edit menu's Copy, through their shortcuts.
click_gaussian
expect_focused_text "the count field after choosing Gaussian" 1
wl_keys 40
click_calculate
output=$(wl_read_output 40)
expect_gaussian_lines 40 "$output"
# Select All also offered the list as the primary selection, which a middle click pastes (the z
# typed to read the list is left out again).
primary=$(wl_run wl-paste --primary -n 2>/dev/null | tr -d '\r' || true)
primary=$(printf '%s' "${primary//z/}")
[ "$primary" = "$output" ] ||
    wl_fail "the primary selection holds \"${primary:0:40}\", not the list selected"
wl_pass "Select All offered the list as the primary selection"

# The menus open on a click: File, then Right to the Edit menu, whose last item is About.
open_edit_menu() {
    wl_click $((WL_FORM_X + 14)) "$WL_MENU_Y"
    wl_keys -k Right
}
open_edit_menu
wl_keys -k End -k Return
wl_wait_view "$ABOUT_TITLE" >/dev/null
expect_app_id "$ABOUT_TITLE"
wl_keys -k Escape
wl_wait_gone "$ABOUT_TITLE"
expect_focus_on "$FORM_TITLE"
wl_pass "About from the Edit menu shows the about window; a key closes it and the focus returns"

expect_quit_with_zero

# --- The output scaled 2x: every picture is read from its 2x file, and no banner or citation
# picture at 1x (the 1x icon goes into the window icon beside the 2x one).
wl_scale 2
trace="$WL_DIR/home/open.log"
wl_start_program "$work/app" strace -f -qq -o "$trace" -e trace=openat
wl_wait_view "$FORM_TITLE" >/dev/null
wl_quit
[ "$WL_EXIT_CODE" = 0 ] || wl_fail "the scaled run did not end with exit code 0 on Ctrl+Q"
for picture in Rtitle@2x.png icon2@2x.png Question@2x.jpg; do
    grep -q "openat(.*/pictures/$picture\", O_RDONLY.*) = [0-9]" "$trace" ||
        wl_fail "at scale 2 the program did not read $picture"
done
for picture in Rtitle.png Question.jpg; do
    ! grep -q "openat(.*/pictures/$picture\"" "$trace" ||
        wl_fail "at scale 2 the program read $picture as well"
done
wl_pass "at scale 2 the pictures came from their 2x files"
wl_scale 1

# --- X11, through sway's Xwayland: the class names the application and the instance its desktop
# entry, and every window carries the shipped icon picture (64 and 128 pixels: no icon theme
# holds the program's icon while it is not installed). A refused key rings the X server's bell,
# which X11 desktops sound as they are set up to, and plays nothing of its own.
wl_x11_display
wl_x11_watch_bells
wl_start_program "$work/app" --x11
# Asked of the main window, which stays: the about window's four seconds may have run out between
# two questions on a loaded machine. Every window gets its class and icon from the same code.
wl_wait_view "$FORM_TITLE" >/dev/null
window=$(wl_x11_window "$FORM_TITLE")
[ -n "$window" ] || wl_fail "the main window is not an X11 window under --x11"
wl_view "$FORM_TITLE" | jq -c '{name, shell, window_properties}' | sed 's/^/     sway: /'
properties=$(wl_run xprop -len 1000000 -id "$window" WM_CLASS _NET_WM_ICON | grep -v $'^\t')
echo "$properties" | sed 's/^/     /'
grep -qx 'WM_CLASS(STRING) = "vardelume", "Vardelume"' <<<"$properties" ||
    wl_fail "the X11 window class is not \"vardelume\", \"Vardelume\""
sizes=$(wl_run xprop -len 1000000 -id "$window" _NET_WM_ICON |
    grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$sizes" = "Icon (64 x 64) Icon (128 x 128) " ] ||
    wl_fail "the X11 window icon has the sizes \"$sizes\", not the shipped picture's 64 and 128"
wl_pass "X11: WM_CLASS \"vardelume\", \"Vardelume\" and the shipped icon picture at 64 and 128"
expect_focus_on "$FORM_TITLE"
mark=$(wl_record_mark)
wl_keys a
deadline=$(($(wl_now_ms) + WL_LIMIT * 1000))
until [ "$(wl_x11_bells)" -ge 1 ]; do
    [ "$(wl_now_ms)" -lt "$deadline" ] || wl_fail "a refused key rang no X11 bell"
    sleep 0.05
done
peak=$(wl_record_peak "$mark" 0.5)
[ "$peak" -eq 0 ] || wl_fail "on X11 a refused key played a sound of its own as well (peak $peak)"
wl_pass "X11: a refused key rang the X server's bell (xkbevd saw it) and played nothing else"
wl_quit
[ "$WL_EXIT_CODE" = 0 ] || wl_fail "Ctrl+Q did not end the X11 run with exit code 0"

echo "done in $(($(wl_now_ms) - WL_BEGAN)) ms"
