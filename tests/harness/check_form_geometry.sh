#!/usr/bin/env bash
# The committed table of the form's geometry, which the scripted sessions read, is the one the
# program's windows give; when the control table changes, it is generated again.
#   check_form_geometry.sh TABLE COMMAND...
# COMMAND prints the table: the form_geometry tool of a build (through the cross build's
# emulator for the Windows one).
set -uo pipefail
table=$1
shift
if ! now=$("$@" | tr -d '\r'); then
    echo "FAIL: $* did not print the table" >&2
    exit 1
fi
if diff -u --label "$table" --label "the program's windows" "$table" <(printf '%s\n' "$now"); then
    echo "ok: $table is the program's form"
    exit 0
fi
echo "FAIL: $table differs from the program's windows; write it again with" >&2
echo "  QT_QPA_PLATFORM=offscreen $* | tr -d '\\r' >$table" >&2
exit 1
