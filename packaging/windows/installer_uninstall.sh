#!/usr/bin/env bash
# Runs the uninstaller that the installer left in INSTALL_DIR silently under wine and checks that
# nothing stays behind: no files, no folder, no Start-menu shortcut or folder, no entry in the
# installed-programs list.
#   installer_uninstall.sh INSTALL_DIR
set -euo pipefail
install_dir=$1
. "$(dirname "$0")/installer_common.sh"

[ -f "$install_dir/Uninstall.exe" ] || fail "no uninstaller in $install_dir (did the install test run?)"
menu=$(wine_start_menu_folder) || fail "wine names no all-users Start menu"

status=0
timeout 120 "$VARDELUME_WINE" "$install_dir/Uninstall.exe" /S </dev/null || status=$?
[ $status -eq 0 ] || fail "the uninstaller exited with $status"

# The uninstaller copies itself away and returns at once (so that it can delete its own file);
# the copy does the work.
install_dir_gone() { [ ! -e "$install_dir" ]; }
menu_gone() { [ ! -e "$menu" ]; }
entry_gone() { ! "$VARDELUME_WINE" reg query "$VARDELUME_UNINSTALL_KEY" >/dev/null 2>&1; }
wait_until 120 install_dir_gone || {
    find "$install_dir" >&2
    fail "the installation folder stays behind"
}
wait_until 60 menu_gone || {
    ls -la "$menu" >&2
    fail "the Start-menu folder stays behind"
}
wait_until 30 entry_gone || fail "the installed-programs entry stays behind"
echo "uninstalled: $install_dir, $menu and the installed-programs entry are gone"
