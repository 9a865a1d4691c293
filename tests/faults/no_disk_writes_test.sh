#!/usr/bin/env bash
# The program writes nothing to disk: through start-up, a Calculate, a copy of the numbers and
# Ctrl+Q, strace sees no file opened for writing, created, renamed, linked or removed outside
# /tmp, /dev and /proc. HOME and the working folder lie outside /tmp, so that writes meant for
# them would show.
# Usage: no_disk_writes_test.sh PROGRAM PICTURES_DIR WORK_DIR
set -u
program=$1
pictures=$2
work=$3
# shellcheck source=../harness/session.sh
source "$(dirname "$0")/../harness/session.sh"
require_tools Xvfb xdotool xclip strace

rm -rf "$work"
mkdir -p "$work/home"
cp "$program" "$work/vardelume"
cp -r "$pictures" "$work/pictures"
trace="$work/strace.log"

session_display
# The leak checker of a sanitizer build cannot run under ptrace; the rest of it can.
session_start "$work/vardelume" env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
    HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -o "$trace" \
    -e trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,truncate
session_main_window
session_focus "$SESSION_MAIN"
session_calculate 0 99 5
output=$(session_read_output 5)
session_quit

[ "$(printf '%s\n' "$output" | grep -c .)" -eq 5 ] || session_fail "drew '$output' instead of five numbers"
[ "$SESSION_STATUS" -eq 0 ] || session_fail "quit with exit code $SESSION_STATUS"
grep -q 'openat(.*pictures/Rtitle.png' "$trace" || session_fail "strace saw no file opened"

# Opens for writing or creating, and every call that changes a folder, with the path it names.
writes=$(grep -E '(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|(creat|mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(' "$trace" |
         grep -vE '"(/tmp|/dev|/proc)(/|")' || true)
if [ -n "$writes" ]; then
    echo "FAIL: the program writes to disk:"
    printf '%s\n' "$writes"
    exit 1
fi
echo "ok: no write outside /tmp, /dev and /proc in $(wc -l <"$trace") traced calls"
rm -rf "$work"
