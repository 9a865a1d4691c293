#!/usr/bin/env bash
# The Linux program's output as a process meets it: a pipe closed early, a full disk, a closed
# standard output, its line breaks, a fresh seed in every run, and no GUI library linked.
#   process_test.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A reader that takes one line and goes: an endless run ends at once, quietly, with success.
for kind in "uniform 1 6" gaussian; do
    # shellcheck disable=SC2086 # the kind's words
    timeout 20 "$program" $kind 9223372036854775807 2>"$work/err" | head -n 1 >"$work/first"
    statuses=("${PIPESTATUS[@]}")
    [ "${statuses[0]}" -eq 0 ] || fail "$kind into | head -1: exit code ${statuses[0]}"
    [ ! -s "$work/err" ] || fail "$kind into | head -1: standard error: $(cat "$work/err")"
    [ "$(wc -l <"$work/first")" -eq 1 ] || fail "$kind into | head -1: no first line"
done

# A full disk is never a silent success, whichever text was being written.
for args in "gaussian 3" "uniform 1 6 10000000" "--help" "--version"; do
    # shellcheck disable=SC2086
    "$program" $args >/dev/full 2>"$work/err"
    status=$?
    [ $status -eq 1 ] || fail "$args > /dev/full: exit code $status"
    [ "$(cat "$work/err")" = "vardelume-cli: cannot write the output: No space left on device" ] ||
        fail "$args > /dev/full: standard error: $(cat "$work/err")"
done

# No standard output at all.
"$program" gaussian 3 >&- 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "gaussian 3 >&-: exit code $status"
grep -q "^vardelume-cli: cannot write the output: " "$work/err" ||
    fail "gaussian 3 >&-: standard error: $(cat "$work/err")"

# Lines end with a line feed alone.
"$program" uniform 1 6 5 >"$work/out"
[ "$(wc -l <"$work/out")" -eq 5 ] || fail "uniform 1 6 5 gives $(wc -l <"$work/out") lines"
! grep -q $'\r' "$work/out" || fail "a carriage return in the Linux output"

# Without a seed, each run draws from a source seeded afresh.
"$program" gaussian 20 >"$work/first"
"$program" gaussian 20 >"$work/second"
! cmp -s "$work/first" "$work/second" || fail "two runs without a seed drew the same numbers"

# Built from the sampling core alone: no toolkit, X or GL library among its dependencies.
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf lists no libraries for $program"
if grep -Ei 'qt|x11|xcb|gl' <<<"$needed"; then
    fail "a GUI library is linked"
fi

if [ $failures -gt 0 ]; then
    echo "$failures process checks failed" >&2
    exit 1
fi
echo "process checks passed"
