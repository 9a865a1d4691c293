#!/usr/bin/env bash
# Runs the installer silently under wine into INSTALL_DIR and checks what a user gets: the
# program with every picture and vardelume-cli.exe beside it, the uninstaller, the Start-menu
# shortcut to the program and the entry in the installed-programs list.
#   installer_install.sh INSTALLER.exe INSTALL_DIR PICTURES_SOURCE_DIR
set -euo pipefail
installer=$1
install_dir=$2
pictures=$3
. "$(dirname "$0")/installer_common.sh"

[ -f "$installer" ] || fail "no installer at $installer"
menu=$(wine_start_menu_folder) || fail "wine names no all-users Start menu"
# Clear what an interrupted earlier run left: the installer first removes a registered older
# installation, and when that one's uninstaller is gone it reports the failure in a message box
# that waits for a click even in a silent install.
"$VARDELUME_WINE" reg delete "$VARDELUME_UNINSTALL_KEY" /f >/dev/null 2>&1 || true
rm -rf "$install_dir" "$menu"
mkdir -p "$(dirname "$install_dir")"
win_dir=$(wine_windows_path "$install_dir")
[ -n "$win_dir" ] || fail "winepath cannot name $install_dir"

# /D must come last and unquoted, spaces and all.
status=0
timeout 120 "$VARDELUME_WINE" "$installer" /S "/D=$win_dir" </dev/null || status=$?
[ $status -eq 0 ] || fail "the installer exited with $status"

[ -s "$install_dir/Vardelume.exe" ] || fail "Vardelume.exe is not installed"
[ -s "$install_dir/Uninstall.exe" ] || fail "the uninstaller is not installed"
[ -s "$install_dir/vardelume-cli.exe" ] || fail "vardelume-cli.exe is not installed"
cli_version=$("$VARDELUME_WINE" "$install_dir/vardelume-cli.exe" --version </dev/null | tr -d '\r') ||
    fail "the installed vardelume-cli.exe does not run"
[[ $cli_version == "vardelume-cli "* ]] || fail "vardelume-cli.exe --version says [$cli_version]"
count=0
for picture in "$pictures"/*; do
    name=$(basename "$picture")
    cmp -s "$picture" "$install_dir/pictures/$name" || fail "pictures/$name is missing or differs"
    count=$((count + 1))
done
[ $count -gt 0 ] || fail "no pictures in $pictures"
installed=$(find "$install_dir/pictures" -type f | wc -l)
[ "$installed" -eq $count ] || fail "pictures/ holds $installed files, expected $count"

shortcut="$menu/Vardelume.lnk"
[ -s "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
# A shell link stores its target's path as text, in the ANSI code page or in UTF-16.
target="$win_dir\\Vardelume.exe"
link_text=$(strings -a "$shortcut"; strings -a -el "$shortcut")
grep -qiF -- "$target" <<<"$link_text" || fail "the shortcut does not point at $target"

uninstall_string=$(wine_reg_value "$VARDELUME_UNINSTALL_KEY" UninstallString)
[ "$uninstall_string" = "\"$win_dir\\Uninstall.exe\"" ] ||
    fail "UninstallString is [$uninstall_string]"
[ "$(wine_reg_value "$VARDELUME_UNINSTALL_KEY" DisplayName)" = Vardelume ] ||
    fail "the installed-programs entry is not named Vardelume"
[ "$(wine_reg_value "$VARDELUME_UNINSTALL_KEY" DisplayIcon)" = "$win_dir\\Vardelume.exe" ] ||
    fail "the installed-programs entry does not show the program's icon"
echo "installed into $win_dir, shortcut $shortcut"
