#!/usr/bin/env bash
# Runs vardelume-cli on every case of the golden file and compares its output with the file.
#   golden_test.sh GOLDEN_FILE PROGRAM [ARGUMENT...]
# PROGRAM with its leading arguments is how to start the program: the Linux build itself, or
# scripts/wine-run.sh and the Windows build. A program whose name ends in ".exe" must end every
# line with "\r\n", any other with "\n" alone.
set -euo pipefail
golden=$1
shift
program=("$@")
crlf=false
[[ ${program[-1]} == *.exe ]] && crlf=true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

fail() {
    echo "FAIL: vardelume-cli $*" >&2
    failures=$((failures + 1))
}

# Runs one case: its arguments, and the file with its expected lines.
check_case() {
    local args=$1 expected=$2 status=0
    cases=$((cases + 1))
    # shellcheck disable=SC2086 # the arguments are words
    "${program[@]}" $args >"$work/out" 2>"$work/err" || status=$?
    if [ $status -ne 0 ] || [ -s "$work/err" ]; then
        fail "$args: exit code $status, standard error: $(cat "$work/err")"
        return
    fi
    if $crlf; then
        if grep -qv $'\r$' "$work/out"; then
            fail "$args: a line does not end with a carriage return and a line feed"
            return
        fi
        tr -d '\r' <"$work/out" >"$work/lf"
    else
        if grep -q $'\r' "$work/out"; then
            fail "$args: a carriage return in the output"
            return
        fi
        cp "$work/out" "$work/lf"
    fi
    if [[ $(head -n 1 "$expected") == "sha256 "* ]]; then
        local want got
        want=$(cut -d' ' -f2 "$expected")
        got=$(sha256sum "$work/lf" | cut -d' ' -f1)
        [ "$got" = "$want" ] || fail "$args: output's sha256 is $got, expected $want"
    elif ! cmp -s "$expected" "$work/lf"; then
        fail "$args: output differs from the golden lines"
        diff "$expected" "$work/lf" | head -20 >&2 || true
    fi
}

args=""
expected="$work/expected"
while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == "#"* && -z $args ]]; then
        continue
    fi
    if [[ $line == '$ '* ]]; then
        [ -z "$args" ] || check_case "$args" "$expected"
        args=${line#\$ }
        : >"$expected"
    else
        printf '%s\n' "$line" >>"$expected"
    fi
done <"$golden"
[ -z "$args" ] || check_case "$args" "$expected"

[ $cases -gt 0 ] || {
    echo "FAIL: no cases in $golden" >&2
    exit 1
}
if [ $failures -gt 0 ]; then
    echo "$failures of $cases golden cases failed" >&2
    exit 1
fi
echo "all $cases golden cases match"
