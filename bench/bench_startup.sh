#!/usr/bin/env bash
# Start-up against a bare window of the same toolkit: the median time from the spawn until the
# about window is first drawn on screen, and until a bare window of the same size and title is,
# and the same bare window with one line of text (the least a window with text costs), started
# in turn RUNS times each (default 15) on an Xvfb of its own without a window manager.
# The Qt program runs on xcb; the Windows one under wine, when the cross build is there.
#   bench/bench_startup.sh [RUNS]
# Needs the native build (build/linux) and, for the Windows row, the cross build (build/windows).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source=$(cd "$here/.." && pwd)
runs=${1:-15}
watch=$source/build/linux/bench/startup_watch
[ -x "$watch" ] || { echo "build the native build first (build/linux/bench/startup_watch)" >&2; exit 1; }

unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$(mktemp -d)
# shellcheck source=../scripts/xvfb.sh
. "$source/scripts/xvfb.sh"
cleanup() {
    [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
    [ -z "${bus:-}" ] || kill "$bus" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
vardelume_start_xvfb
xvfb=$VARDELUME_STARTED_PID
export DISPLAY=$VARDELUME_STARTED_DISPLAY
# A session bus of its own, as a desktop session has: the toolkit asks it about screen readers
# before its first window shows, and without one it would spend that time failing to start one.
read -r DBUS_SESSION_BUS_ADDRESS bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The about window's notice, as the bare window's one line of text.
notice="Vardelume 3.0 · Halvard Numerics"

# One start, timed until its window is first drawn into (ms):  drawn [LAUNCHER] PROGRAM [TEXT]
drawn() { "$watch" Untitled "$@" | cut -d' ' -f2; }

# compare NAME PROGRAM BARE [LAUNCHER...]: one row; the program, the bare window and the bare
# window with a line of text started in turn. Each start is timed until its window is first
# drawn into.
compare() {
    local name=$1 program=$2 bare=$3 i p b t
    shift 3
    local -a program_ms=() bare_ms=() text_ms=()
    # One start of each first: the files they read are then in the page cache for every run.
    drawn "$@" "$program" >/dev/null
    drawn "$@" "$bare" >/dev/null
    for ((i = 0; i < runs; i++)); do
        program_ms+=("$(drawn "$@" "$program")")
        bare_ms+=("$(drawn "$@" "$bare")")
        text_ms+=("$(drawn "$@" "$bare" "$notice")")
    done
    p=$(printf '%s\n' "${program_ms[@]}" | median)
    b=$(printf '%s\n' "${bare_ms[@]}" | median)
    t=$(printf '%s\n' "${text_ms[@]}" | median)
    printf '%-14s %9s ms %9s ms %7s %9s ms %7s\n' "$name" "$p" "$b" \
        "$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.2fx", p / b }')" "$t" \
        "$(awk -v p="$p" -v t="$t" 'BEGIN { printf "%.2fx", p / t }')"
    printf '    program:        %s\n    bare:           %s\n    bare with text: %s\n' \
        "${program_ms[*]}" "${bare_ms[*]}" "${text_ms[*]}"
}

echo "From the spawn until the window is first drawn into, median of $runs starts:"
printf '%-14s %12s %12s %7s %12s %7s\n' "backend" "about window" "bare window" "ratio" \
    "bare + text" "ratio"
QT_QPA_PLATFORM=xcb compare "Qt, Xvfb" "$source/build/linux/app/vardelume" \
    "$source/build/linux/bench/bare_window_qt"
if [ -f "$source/build/windows/app/Vardelume.exe" ]; then
    # shellcheck source=../scripts/wine-env.sh
    . "$source/scripts/wine-env.sh"
    trap 'wine_env_stop; cleanup' EXIT
    compare "Win32, wine" "$source/build/windows/app/Vardelume.exe" \
        "$source/build/windows/bench/bare_window_win32.exe" "$VARDELUME_WINE"
fi
