#!/usr/bin/env bash
# The Linux program's output as a process meets it: a pipe closed early, a full disk, a closed
# standard output, its line breaks, a fresh seed in every run, and no GUI library linked.
#   process_test.sh PROGRAM
program=$1
# shellcheck source=process_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/process_checks.sh"
RUN=("$program")

process_check_pipe_closed 20 lf

# Every text it writes, the whole message.
for args in "gaussian 3" "uniform 1 6 10000000" "--help" "--version"; do
    # shellcheck disable=SC2086 # the arguments' words
    process_check_full_disk '^vardelume-cli: cannot write the output: No space left on device$' $args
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

process_checks_done
