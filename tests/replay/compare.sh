#!/usr/bin/env bash
# Replays action sequences on the Qt build (offscreen) and on the Win32 build (under wine) and
# compares what the form shows after every action. The two backends must agree on every line;
# on the first difference it prints the input and the action where they part and both states
# after it, and exits non-zero.
#   tests/replay/compare.sh path/to/form_replay path/to/form_replay.exe [INPUT...]
# Without inputs it replays the form fuzzer's seed corpus (tests/fuzz/corpus/*.txt).
set -euo pipefail

qt_replay=$(realpath "$1")
win_replay=$(realpath "$2")
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$here/../.." && pwd)

# The seed corpus, less the inputs known to part (known_drifts.txt says where and why).
if [ $# -eq 0 ]; then
    known=$(sed -n 's/^\([^#][^ ]*\).*/\1/p' "$here/known_drifts.txt")
    for input in "$checkout"/tests/fuzz/corpus/*.txt; do
        if grep -qxF "$(basename "$input")" <<<"$known"; then
            echo "left out, a known drift: $(basename "$input")"
        else
            set -- "$@" "$input"
        fi
    done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both programs read the inputs from one folder by their plain names: wine takes a relative
# path as it is.
for input in "$@"; do
    cp "$input" "$work/"
done
names=()
for input in "$@"; do
    names+=("$(basename "$input")")
done

export DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus"
(cd "$work" && QT_QPA_PLATFORM=offscreen "$qt_replay" "${names[@]}") >"$work/qt.out" 2>"$work/qt.err" ||
    { cat "$work/qt.err" >&2; echo "FAIL: the Qt replay did not finish" >&2; exit 1; }
# shellcheck source=../../scripts/wine-env.sh
. "$checkout/scripts/wine-env.sh"
(cd "$work" && "$VARDELUME_WINE" "$win_replay" "${names[@]}") >"$work/win.out" 2>"$work/win.err" ||
    { cat "$work/win.err" >&2; echo "FAIL: the Win32 replay did not finish" >&2; exit 1; }
tr -d '\r' <"$work/qt.out" >"$work/qt.trace"
tr -d '\r' <"$work/win.out" >"$work/win.trace"

if cmp -s "$work/qt.trace" "$work/win.trace"; then
    echo "The two backends agree: $# inputs, $(grep -c '^-- [0-9]' "$work/qt.trace") actions."
    exit 0
fi

# The first line where they part, and the block (the start or one action) that holds it.
line=$(cmp "$work/qt.trace" "$work/win.trace" 2>/dev/null | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
[ -n "$line" ] || line=$(($(wc -l <"$work/qt.trace") + 1))
block() { # FILE LINE: the lines from the block's header to the line before the next header
    awk -v at="$2" '
        /^(==|--) / { if (NR > at && started) exit; if (NR <= at) { buf = ""; started = 1 } }
        started { buf = buf $0 "\n" }
        END { printf "%s", buf }' "$1"
}
input=$(head -n "$line" "$work/qt.trace" | grep '^== ' | tail -n 1 || true)
echo "FAIL: the backends part at trace line $line, input ${input#== }" >&2
echo "--- Qt (offscreen):" >&2
block "$work/qt.trace" "$line" >&2
echo "--- Win32 (wine):" >&2
block "$work/win.trace" "$line" >&2
echo "--- differing lines (Qt <, Win32 >):" >&2
diff <(block "$work/qt.trace" "$line") <(block "$work/win.trace" "$line") >&2 || true
exit 1
