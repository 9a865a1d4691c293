#!/usr/bin/env bash
# The program as the installer leaves it: started from its installation folder under wine, it
# shows the about window, then the main window, and ends with exit code 0 on Ctrl+Q.
#   wine_installed.sh "INSTALL_DIR/Vardelume.exe"
set -euo pipefail
. "$(dirname "$0")/wine_session.sh"

exe=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -d "$(dirname "$exe")/pictures" ] || fail "no pictures folder beside $exe"
wine_open_program "$exe" || fail "the installed program did not open its main window"
wine_quit_program "$WINE_MAIN" || fail "Ctrl+Q did not end the installed program with exit code 0"
echo "PASS: the installed program opened and quit with exit code 0"
