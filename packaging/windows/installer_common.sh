# shellcheck shell=bash
# Shared by the installer tests; sourced, not run. Prepares wine (display, prefix) and names the
# places the installer writes to:
#   VARDELUME_UNINSTALL_KEY   the program's entry in the installed-programs list
#   wine_windows_path PATH    a Unix path as the installed program sees it (Z:\...)
#   wine_unix_path PATH       the other way round
#   wine_reg_value KEY NAME   a registry value's data, empty when the key or value is missing
#   wine_start_menu_folder    the all-users Start-menu folder of the installer's shortcuts
#   wait_until TIMEOUT CMD... polls CMD every half second until it succeeds or TIMEOUT seconds pass

# shellcheck source=../../scripts/wine-env.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/wine-env.sh"
# Shortcuts made under wine would otherwise be mirrored into the host's application menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"

VARDELUME_UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardelume'

wine_windows_path() {
    "$VARDELUME_WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

wine_unix_path() {
    "$VARDELUME_WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# "reg query" prints "    NAME    REG_SZ    DATA"; the data may hold spaces of its own.
wine_reg_value() {
    "$VARDELUME_WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The installer runs elevated under wine, so it puts its shortcuts into the all-users menu.
wine_start_menu_folder() {
    local programs
    programs=$(wine_reg_value \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' 'Common Programs')
    [ -n "$programs" ] || return 1
    echo "$(wine_unix_path "$programs")/Vardelume"
}

wait_until() {
    local timeout=$1
    shift
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.5
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
