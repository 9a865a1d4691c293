#!/usr/bin/env bash
# Runs a Windows executable of the cross build under wine (CMake's cross-compiling emulator):
#   scripts/wine-run.sh program.exe [arguments...]
# Prepares the prefix and display first (wine-env.sh), then hands over to the 64-bit loader, so
# the program's exit code is the script's.
set -e
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
set +e
exec "$VARDELUME_WINE" "$@"
