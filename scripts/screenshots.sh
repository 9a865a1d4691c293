#!/usr/bin/env bash
# Makes the pictures in docs/screenshots/: each program started on a private Xvfb with a window
# manager, used with real keys and clicks, and each window cut out with its frame.
#
#   scripts/screenshots.sh [linux] [windows]      (both when none is named)
#
# Needs the builds it pictures: build/linux/app/vardelume (cmake --preset linux, then
# cmake --build --preset linux) and build/windows/app/Vardelume.exe (the same with windows).
# Installs what it needs besides (scripts/install-deps.sh shots). A maintainer's tool, not a test.
#
# The screen, the window manager's theme, the fonts (DejaVu from fonts-dejavu-core alone) and the
# font resolution are fixed, so that the pictures come out with the same layout each time; only
# the drawn numbers differ from run to run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/docs/screenshots
linux_program=$root/build/linux/app/vardelume
windows_program=$root/build/windows/app/Vardelume.exe
# Committed pictures stay small enough for a README and a software centre's card.
readonly kMaxBytes=102400
# Where the pointer rests while a picture is taken (form units): no control under it.
readonly kRest="260 400"

platforms=("$@")
[ ${#platforms[@]} -gt 0 ] || platforms=(linux windows)
for platform in "${platforms[@]}"; do
    case "$platform" in
    linux) [ -x "$linux_program" ] || {
        echo "no $linux_program: build it first (cmake --preset linux && cmake --build --preset linux)" >&2
        exit 1
    } ;;
    windows) [ -f "$windows_program" ] || {
        echo "no $windows_program: build it first (cmake --preset windows && cmake --build --preset windows)" >&2
        exit 1
    } ;;
    *)
        echo "usage: scripts/screenshots.sh [linux] [windows]" >&2
        exit 2
        ;;
    esac
done

"$root/scripts/install-deps.sh" shots

# shellcheck source=../tests/harness/session.sh
. "$root/tests/harness/session.sh"
work=$SESSION_WORK

fail() {
    session_fail "$@"
}

# Only the fonts of fonts-dejavu-core, which scripts/install-deps.sh installs: whatever else a
# machine has installed cannot change a picture. Both toolkits find their fonts through it.
fixed_fonts() {
    mkdir -p "$work/fonts"
    local face
    for face in DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif \
        DejaVuSerif-Bold; do
        [ -f "/usr/share/fonts/truetype/dejavu/$face.ttf" ] || fail "no font $face (fonts-dejavu-core)"
        ln -s "/usr/share/fonts/truetype/dejavu/$face.ttf" "$work/fonts/"
    done
    cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/font-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
    export FONTCONFIG_FILE="$work/fonts.conf"
    # Qt takes the font resolution from the screen, which Xvfb gives as 100 dots per inch; the
    # Windows program under wine has 96, a desktop's usual figure.
    export QT_FONT_DPI=96
    # Where Qt keeps its run-time files; without one it says so on every start.
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
}

# The rectangle of a window with its frame on the screen, "X Y WIDTH HEIGHT": a window the
# manager frames gets the frame's widths (_NET_FRAME_EXTENTS: left, right, top, bottom) around it.
frame_rectangle() {
    local win=$1 x y width height extents left=0 right=0 top=0 bottom=0
    eval "$(xwininfo -id "$win" | awk -F: '
        /Absolute upper-left X/ { print "x=" $2 }
        /Absolute upper-left Y/ { print "y=" $2 }
        /^ *Width/ { print "width=" $2 }
        /^ *Height/ { print "height=" $2 }' | tr -d ' ')"
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    if [ -n "$extents" ]; then
        IFS=, read -r left right top bottom <<<"$extents"
    fi
    echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
}

# shoot NAME WINDOW...: the smallest rectangle around the windows with their frames, cut from
# the screen, saved as docs/screenshots/NAME.png, losslessly recompressed.
shoot() {
    local name=$1 win x y w h x0=99999 y0=99999 x1=0 y1=0 file bytes
    shift
    for win in "$@"; do
        read -r x y w h < <(frame_rectangle "$win")
        ((x < x0)) && x0=$x
        ((y < y0)) && y0=$y
        ((x + w > x1)) && x1=$((x + w))
        ((y + h > y1)) && y1=$((y + h))
    done
    file=$out/$name.png
    # No time stamps or other text chunks: a picture depends on the screen alone.
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -strip \
        -define png:exclude-chunks=date,time "png:$file"
    optipng -quiet -o5 -strip all "$file"
    bytes=$(stat -c %s "$file")
    [ "$bytes" -lt "$kMaxBytes" ] || fail "$file is $bytes bytes, over $kMaxBytes"
    echo "$file: $((x1 - x0))x$((y1 - y0)), $bytes bytes"
}

# A click on a control (or at "x y"), then time for the window to draw the answer.
click() {
    session_click "$1"
    sleep 0.3
}

type_into() {
    session_fill "$1" "$2"
    sleep 0.2
}

# The pointer leaves the control it clicked, so that no hover highlight shows; the picture is
# taken once the window has drawn what the last input changed.
settle() {
    session_move "$kRest"
    sleep 0.3
    wait_still "$@"
}

# Waits until the windows are drawn and stay as they are: two grabs in a row the same, or the
# same as the one before (a caret blinks between two states).
wait_still() {
    local now before="" earlier=""
    for _ in $(seq 60); do
        now=$(for win in "$@"; do import -window "$win" ppm:- 2>/dev/null | md5sum; done) || true
        if [ "$now" = "$before" ] || [ "$now" = "$earlier" ]; then
            return 0
        fi
        earlier=$before
        before=$now
        sleep 0.25
    done
    fail "the windows keep changing"
}

# A window is pictured once the window manager has framed it (WM_STATE set), or, where it does
# not manage it (wine's own frame), once it is shown.
wait_framed() {
    local win=$1
    for _ in $(seq 100); do
        if xprop -id "$win" WM_STATE 2>/dev/null | grep -q 'window state: Normal' ||
            xwininfo -all -id "$win" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
            return 0
        fi
        sleep 0.1
    done
    fail "window $win was not framed within 10 s"
}

# The about window, shown again by the About command at the end of the Edit menu: opened by a
# click on the menu's title, its last item chosen with Up and Return. Shown that way it stays
# until a key or a click closes it (at start-up it hands over after four seconds).
open_about() {
    click "$SESSION_MENU_EDIT"
    session_keys Up
    sleep 0.3
    session_keys Return
}

# Pictures of PLATFORM's program, named PLATFORM-...: the main window with ten uniform numbers
# from 1 to 6 and with Gaussian numbers, an advisory, the about window.
shoot_program() {
    local platform=$1 box about screen_width screen_height

    if [ "$platform" = linux ]; then
        session_start "$linux_program"
    else
        session_start "$windows_program"
    fi
    session_wait_window "$ABOUT_TITLE" >/dev/null
    session_main_window
    main=$SESSION_MAIN
    session_wait_gone "$ABOUT_TITLE"
    wait_framed "$main"
    # In the middle of the screen, where the Windows program's message box comes (the Linux
    # program's comes over its window).
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    xdotool windowmove "$main" $(((screen_width - FORM_WIDTH) / 2)) \
        $(((screen_height - FORM_HEIGHT - 40) / 2))
    sleep 0.5
    session_main_window
    session_focus "$main"
    sleep 0.5

    type_into LowFld 1
    type_into HighFld 6
    type_into repsFld 10
    click CalcBtn
    settle "$main"
    shoot "$platform-uniform" "$main"

    click GBtn
    type_into repsFld 20
    click CalcBtn
    settle "$main"
    shoot "$platform-gaussian" "$main"

    # Bounds 5 and 6 lie less than two apart: Calculate answers with an advisory.
    click ClearBtn
    type_into LowFld 5
    type_into HighFld 6
    click CalcBtn
    box=$(session_wait_message)
    wait_framed "$box"
    settle "$main" "$box"
    shoot "$platform-advisory" "$main" "$box"
    session_focus "$box"
    session_keys Return
    session_wait_gone "$MESSAGE_TITLE"

    open_about
    about=$(session_wait_window "$ABOUT_TITLE")
    wait_framed "$about"
    wait_still "$about"
    shoot "$platform-about" "$about"
    # A click in it closes it.
    xdotool mousemove --window "$about" 150 100 click 1
    session_wait_gone "$ABOUT_TITLE"
    session_quit_ok
}

mkdir -p "$out"
fixed_fonts
session_display
session_window_manager

for platform in "${platforms[@]}"; do
    if [ "$platform" = windows ]; then
        # On this display, in a prefix of the run's own.
        session_wine
        # The window manager frames the Windows program's windows too, as on a Linux desktop
        # (the tests' prefixes leave them to wine, which has no window manager to wait for).
        "$VARDELUME_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f \
            >/dev/null 2>&1
    fi
    shoot_program "$platform"
done
echo "Pictures in $out"
