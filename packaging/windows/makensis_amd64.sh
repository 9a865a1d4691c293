#!/bin/sh
# makensis building a 64-bit installer (CPACK_NSIS_EXECUTABLE): CPack's generated script names
# no target, and makensis would build a 32-bit one. The target must come before the script.
exec makensis "-XTarget amd64-unicode" "$@"
