#!/usr/bin/env bash
# The Windows program as a process meets it, under wine: a pipe closed early, a full disk, and
# an executable that is a hardened console program needing no GUI library.
#   wine_process_test.sh WINE_RUN PROGRAM.exe OBJDUMP
set -uo pipefail
wine_run=$1 program=$2 objdump=$3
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
    timeout 120 "$wine_run" "$program" $kind 9223372036854775807 2>"$work/err" |
        head -n 1 >"$work/first"
    statuses=("${PIPESTATUS[@]}")
    [ "${statuses[0]}" -eq 0 ] || fail "$kind into | head -1: exit code ${statuses[0]}"
    [ ! -s "$work/err" ] || fail "$kind into | head -1: standard error: $(cat "$work/err")"
    grep -q $'\r$' "$work/first" || fail "$kind into | head -1: no line ended by \\r\\n"
done

# A full disk is never a silent success.
"$wine_run" "$program" gaussian 3 >/dev/full 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "gaussian 3 > /dev/full: exit code $status"
grep -q "^vardelume-cli: cannot write the output: " "$work/err" ||
    fail "gaussian 3 > /dev/full: standard error: $(cat "$work/err")"

# The executable: 64-bit console program, hardened like the window's, importing system DLLs
# only and no GUI one.
headers=$("$objdump" -p "$program")
grep -q "Subsystem.*(Windows CUI)" <<<"$headers" || fail "not a console program"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$flag" <<<"$headers" || fail "$flag is not set"
done
grep -qw SetDefaultDllDirectories <<<"$headers" || fail "the DLL search is not restricted"
dlls=$(sed -n 's/.*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | tr -d '\r')
[ -n "$dlls" ] || fail "no imported DLLs found"
for dll in $dlls; do
    case $dll in
    kernel32.dll | msvcrt.dll | advapi32.dll | bcryptprimitives.dll | bcrypt.dll | api-ms-win-*) ;;
    *) fail "imports $dll" ;;
    esac
done

if [ $failures -gt 0 ]; then
    echo "$failures process checks failed" >&2
    exit 1
fi
echo "process checks passed"
