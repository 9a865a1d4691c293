#!/usr/bin/env bash
# The Windows program as a process meets it, under wine: a pipe closed early, a full disk, and
# an executable that is a hardened console program needing no GUI library.
#   wine_process_test.sh WINE_RUN PROGRAM.exe OBJDUMP
wine_run=$1 program=$2 objdump=$3
# shellcheck source=process_checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/process_checks.sh"
RUN=("$wine_run" "$program")

process_check_pipe_closed 120 crlf
# The system's words for a full disk are wine's own.
process_check_full_disk '^vardelume-cli: cannot write the output: ' gaussian 3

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

process_checks_done
