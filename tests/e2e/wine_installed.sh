#!/usr/bin/env bash
# The program as the installer leaves it: started from its installation folder under wine, it
# shows the about window, then the main window, and ends with exit code 0 on Ctrl+Q.
#   wine_installed.sh "INSTALL_DIR/Vardelume.exe"
set -euo pipefail
# shellcheck source=../harness/session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"

exe=$1
[ -d "$(dirname "$exe")/pictures" ] || session_fail "no pictures folder beside $exe"
session_display
session_start "$exe"
session_handover
expect_handover "$SESSION_HANDOVER_MS"
session_quit_ok
echo "PASS: the installed program opened and quit with exit code 0"
