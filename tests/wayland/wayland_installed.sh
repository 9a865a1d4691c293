#!/usr/bin/env bash
# The installed program (/usr/bin/vardelume from the Debian package) under the Wayland
# compositor: the about window hands over to the main window, both carry the app id of the
# installed desktop entry, and Ctrl+Q ends the run with exit code 0. Under Xwayland its windows
# carry the icon theme's icon, in every size the package installs. Called by
# tests/e2e/linux_installed.sh while the package is installed.
#   tests/wayland/wayland_installed.sh
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wayland_session.sh
. "$here/wayland_session.sh"
require_tools sway swaymsg wtype wl-copy wl-paste jq python3 Xwayland xprop setpriv

readonly kAppId=vardelume

[ -x /usr/bin/vardelume ] || wl_fail "/usr/bin/vardelume is not installed"
[ -f "/usr/share/applications/$kAppId.desktop" ] ||
    wl_fail "no installed desktop entry $kAppId.desktop for the app id $kAppId"

work=$(mktemp -d)
trap 'wl_cleanup; rm -rf "$work"' EXIT
wl_setup "$work"
wl_start_compositor

started_at=$(wl_now_ms)
wl_start_program /usr/bin
wl_wait_view "$ABOUT_TITLE" >/dev/null
wl_wait_view "$FORM_TITLE" >/dev/null
handover=$(($(wl_now_ms) - started_at))
expect_handover "$handover"
id=$(wl_view "$FORM_TITLE" | jq -r '.app_id')
[ "$id" = "$kAppId" ] || wl_fail "the installed program's app id is \"$id\", not $kAppId"
expect_focus_on "$FORM_TITLE"
wl_pass "Wayland: the installed program's about window hands over ($handover ms after the start), app id $kAppId, focused"
wl_quit
[ "$WL_EXIT_CODE" = 0 ] || wl_fail "Ctrl+Q did not end the installed program with exit code 0"
wl_pass "Wayland: Ctrl+Q ended the installed program with exit code 0"

wl_x11_display
wl_start_program /usr/bin --x11
wl_wait_view "$ABOUT_TITLE" >/dev/null
window=$(wl_x11_window "$ABOUT_TITLE")
[ -n "$window" ] || wl_fail "the about window is not an X11 window under --x11"
# xprop cuts a long property short unless told how much to read: the theme's seven sizes
# take about 360 KB.
sizes=$(wl_run xprop -len 1000000 -id "$window" _NET_WM_ICON |
    grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 24 32 48 64 128 256; do
    [[ $sizes == *"Icon ($size x $size)"* ]] ||
        wl_fail "the X11 window icon lacks the theme's $size x $size image: $sizes"
done
wl_pass "X11: the window icon is the installed theme icon: $sizes"
wl_keys -k Escape
wl_wait_end
[ "$WL_EXIT_CODE" = 0 ] || wl_fail "closing the only window did not end the X11 run with code 0"
