#!/usr/bin/env bash
# The same real keys, typed into the three entry fields of the Linux program and of the Windows
# program under wine, on one private X display, leave the same text in each field.
#   tests/e2e/same_keys.sh path/to/vardelume path/to/Vardelume.exe
set -euo pipefail

linux_program=$(realpath "$1")
windows_program=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$here/../.." && pwd)
# shellcheck source=linux_x11.sh
. "$here/linux_x11.sh"

readonly kMain="Random Number Generator"
# Each field's middle, in the form's layout units.
declare -A kField=([LowFld]="140 254" [HighFld]="140 284" [repsFld]="257 138")
# Digits and the keys that pass the filter, among keys it refuses: chords, the clipboard keys,
# keys that move the caret or delete, Return and Escape, characters outside its range.
readonly kKeys="1 2 ctrl+a 5 shift+Insert Left 7 BackSpace Home 3 Delete End minus period slash
a space plus comma colon Return Escape Up Down Right ctrl+y ctrl+shift+z ctrl+b ctrl+Insert
shift+Delete 8 9"

app_pid=""
work=$(mktemp -d)
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    x11_stop_display
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The field's whole text: Tab and Shift+Tab come back to it with its text selected.
field_text() {
    x11_copied_by "Tab shift+Tab ctrl+c"
}

# Types the keys into each field, emptied first; prints "FIELD=TEXT" lines.
type_into_fields() {
    local main field
    main=$(x11_wait_window "$kMain" 60) || fail "no main window"
    x11_content_origin "$main" || fail "cannot place the form"
    x11_focus "$main"
    for field in LowFld HighFld repsFld; do
        # shellcheck disable=SC2086
        x11_click "$main" ${kField[$field]}
        sleep 0.2
        xdotool key --delay 40 Tab shift+Tab BackSpace
        # shellcheck disable=SC2086
        xdotool key --delay 40 $kKeys
        sleep 0.2
        echo "$field=$(field_text)"
    done
    xdotool key ctrl+q
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}

command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xclip >/dev/null ||
    fail "needs Xvfb, xdotool and xclip (scripts/install-deps.sh installs them)"
x11_start_display || fail "could not start Xvfb"

QT_QPA_PLATFORM=xcb "$linux_program" >"$work/linux.log" 2>&1 &
app_pid=$!
type_into_fields >"$work/linux.txt"
linux=$(cat "$work/linux.txt")

# A prefix of this script's own: wine's clipboard lives in the prefix's desktop process, on the
# display that process was started on.
export WINEPREFIX="$work/wine-prefix"
# shellcheck source=../../scripts/wine-env.sh
. "$checkout/scripts/wine-env.sh"
(cd / && exec "$VARDELUME_WINE" "$windows_program" >"$work/wine.log" 2>&1) &
app_pid=$!
type_into_fields >"$work/windows.txt"
windows=$(cat "$work/windows.txt")
wine_env_stop

echo "Linux:   " $linux
echo "Windows: " $windows
[ "$linux" = "$windows" ] || fail "the two programs left different texts"
printf '%s\n' "$linux" | grep -q '^LowFld=.' || fail "nothing was typed"
echo "ok: the same keys left the same field texts in both programs"
