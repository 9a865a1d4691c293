# shellcheck shell=bash
# The two programs the soak can drive, and what differs between them: how each is started, and
# where its menus open. Sourced by soak.sh.
#
#   backend_start linux|wine BUILD_DIR LOG   starts the program; sets APP_PID (its own process)
#   backend_stop                             ends what backend_start set up besides the program
#   MENU_EDIT                                where the Edit menu's title lies ("x y", layout units)
#   MENU_ITEM_X, MENU_ITEM_Y[name]           where the Edit menu's items lie once it is open
#   MESSAGE_OK                               where a message box's OK button lies: "right"
#                                            (Qt, 50 px in from the right) or "centre" (wine)
#
# Menu positions are relative to the form's content area (the menu bar lies above it, hence the
# negative y); they follow the toolkit's default fonts on a 96 dpi Xvfb.

# The menu positions and APP_PID are read by soak_actions.sh and soak.sh.
# shellcheck disable=SC2034
declare -A MENU_ITEM_Y
APP_PID=""
BACKEND_WINE_STARTED=""

backend_start() {
    local backend=$1 build=$2 log=$3 exe
    case "$backend" in
    linux)
        exe="$build/app/vardelume"
        [ -x "$exe" ] || { echo "no program at $exe (build target Vardelume)" >&2; return 1; }
        MENU_EDIT="56 -10"
        MESSAGE_OK=right
        MENU_ITEM_X=100
        MENU_ITEM_Y=([undo]=10 [cut]=34 [copy]=56 [paste]=78 [clear]=100 [about]=122)
        QT_QPA_PLATFORM=xcb "$exe" >"$log" 2>&1 &
        APP_PID=$!
        ;;
    wine)
        exe="$build/app/Vardelume.exe"
        [ -f "$exe" ] || { echo "no program at $exe (build target Vardelume)" >&2; return 1; }
        MENU_EDIT="50 -10"
        MESSAGE_OK=centre
        MENU_ITEM_X=77
        MENU_ITEM_Y=([undo]=10 [cut]=36 [copy]=55 [paste]=74 [clear]=93 [about]=112)
        # A prefix of the soak's own: wine's clipboard and focus live in the prefix's desktop
        # process, which must be on this display, not on another run's.
        export WINEPREFIX="${SOAK_WINEPREFIX:-$build/soak-wine-prefix}"
        # shellcheck source=/dev/null
        . "$SOAK_ROOT/scripts/wine-env.sh"
        BACKEND_WINE_STARTED=1
        # The loader becomes the program's process, so its id is the one to sample.
        "$VARDELUME_WINE" "$exe" >"$log" 2>&1 &
        APP_PID=$!
        ;;
    *)
        echo "unknown backend \"$backend\" (linux or wine)" >&2
        return 1
        ;;
    esac
}

backend_stop() {
    if [ -n "$BACKEND_WINE_STARTED" ]; then
        wine_env_stop
        BACKEND_WINE_STARTED=""
    fi
}
