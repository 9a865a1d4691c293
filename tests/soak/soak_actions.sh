# shellcheck shell=bash
# The soak's random actions on the main window, each a few real X events. Sourced by soak.sh
# after the harness (tests/harness/session.sh), whose session gives the main window, the form's
# controls and the backend's menu positions.
#
# Counts stay small: every Calculate click first types a count of at most two characters into
# the count field, so a run never lists more than 99 lines. Return is never typed: with the
# focus on a push button or radio button it would press Calculate with whatever count the
# random typing left behind.

# at() prints "x y" for xdotool, unquoted on purpose.
# shellcheck disable=SC2046

readonly kDigits="0123456789"
readonly kJunk="abcxyzQWE +,:;!?*()=_'\"@#%&<>[]{}|~^\$-./"

# Counters the summary reports.
declare -A STAT=([messages]=0 [about_shown]=0 [about_missed]=0 [citations]=0 [pastes]=0
    [calculations]=0 [menu_items]=0)

R=0
rnd() { R=$(($1 + RANDOM % ($2 - $1 + 1))); }

# A random point inside a control, two units in from its edges; sets PX and PY.
point_in() {
    local kind left top width height
    read -r kind left top width height <<<"${FORM_CONTROL[$1]}"
    rnd $((left + 2)) $((left + width - 3))
    PX=$R
    rnd $((top + 2)) $((top + height - 3))
    PY=$R
}

at() { echo $(($1 + SESSION_ORIGIN_X)) $(($2 + SESSION_ORIGIN_Y)); }

click_control() {
    point_in "$1"
    session_xdo mousemove --window "$SESSION_MAIN" $(at $PX $PY) click --delay 10 1
}

# LENGTH characters, each a digit with probability DIGIT_PERCENT, else from kJunk.
random_text() {
    local length=$1 digitPercent=$2 text="" k
    for ((k = 0; k < length; k++)); do
        if ((RANDOM % 100 < digitPercent)); then
            text+=${kDigits:RANDOM % 10:1}
        else
            text+=${kJunk:RANDOM % ${#kJunk}:1}
        fi
    done
    RANDOM_TEXT=$text
}

# A click to the right of the count field's text: the caret goes to its end.
set_count_caret() {
    local kind left top width height
    read -r kind left top width height <<<"${FORM_CONTROL[repsFld]}"
    session_xdo mousemove --window "$SESSION_MAIN" $(at $((left + width - 4)) $((top + height / 2))) \
        click --delay 10 1
}

# Deletes the count field's text and types at most two characters.
set_count() {
    set_count_caret
    session_xdo key --delay 5 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    session_type "$1"
}

open_menu() {
    session_xdo mousemove --window "$SESSION_MAIN" $(at $1 $2) click --delay 10 1
    session_xdo sleep 0.25
}

# The pointer first rests on the item: a press without a motion before it can miss the item.
choose_item() {
    session_xdo mousemove --window "$SESSION_MAIN" \
        $(at "$SESSION_MENU_ITEM_X" "${SESSION_MENU_ITEM_Y[$1]}") sleep 0.05 click --delay 10 1
}

act_radio_uniform() { click_control UBtn; }
act_radio_gaussian() { click_control GBtn; }
act_clear() { click_control ClearBtn; }
act_banner() { click_control Canvas1; }

act_calculate() {
    case $((RANDOM % 6)) in
    0) set_count "" ;;
    1) random_text 2 50 && set_count "$RANDOM_TEXT" ;;
    *) set_count $((RANDOM % 30)) ;;
    esac
    click_control CalcBtn
    STAT[calculations]=$((STAT[calculations] + 1))
}

# Whether a window titled TITLE shows within SECS seconds; for the summary's counts only (a
# window that comes later is closed all the same).
shows_within() {
    local title=$1 deadline
    deadline=$(($(session_now_ms) + $2 * 1000))
    until SHOWN=$(session_window "$title") && [ -n "$SHOWN" ]; do
        [ "$(session_now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

act_citation() {
    click_control Canvas3
    if shows_within "$MESSAGE_TITLE" 3; then
        STAT[citations]=$((STAT[citations] + 1))
    fi
}

# In and out of the icon: the credit line under the banner shows and hides.
act_icon_hover() {
    point_in Canvas2
    session_xdo mousemove --window "$SESSION_MAIN" $(at $PX $PY) sleep 0.02
    ((RANDOM % 4)) || session_xdo click --delay 10 1
    rnd 100 470
    session_xdo mousemove --window "$SESSION_MAIN" $(at $R 100)
}

act_type_field() {
    local fields=(LowFld HighFld repsFld) field
    field=${fields[RANDOM % 3]}
    rnd 1 8
    random_text $R 70
    if [ "$field" = repsFld ]; then
        set_count "${RANDOM_TEXT:0:2}"
        return
    fi
    click_control "$field"
    ((RANDOM % 3)) || session_xdo key --delay 5 BackSpace BackSpace BackSpace
    session_type "$RANDOM_TEXT"
}

act_type_output() {
    click_control RandomFld
    rnd 1 20
    random_text $R 40
    session_type "$RANDOM_TEXT"
}

# Random text on the clipboard, pasted into one of the text controls by Ctrl+V or Edit > Paste.
act_paste() {
    local targets=(LowFld HighFld repsFld RandomFld RandomFld) target text
    target=${targets[RANDOM % 5]}
    if ((RANDOM % 10 == 0)); then
        rnd 200 2000
    else
        rnd 0 30
    fi
    random_text $R 50
    text=$RANDOM_TEXT
    ((RANDOM % 3)) || text="${text:0:5}"$'\n'"${text:5}"$'\t'
    session_set_clipboard "$text"
    click_control "$target"
    if ((RANDOM % 2)); then
        session_xdo key --delay 5 ctrl+v
    else
        open_menu $SESSION_MENU_EDIT
        choose_item paste
    fi
    STAT[pastes]=$((STAT[pastes] + 1))
}

act_shortcut() {
    local chords=(ctrl+z ctrl+x ctrl+c ctrl+v ctrl+a) targets=(LowFld HighFld repsFld RandomFld)
    ((RANDOM % 2)) || click_control "${targets[RANDOM % 4]}"
    session_xdo key --delay 5 "${chords[RANDOM % 5]}"
}

# An Edit command from the menu; Escape closes a menu that a disabled item left open. The File
# menu is left alone: a menu that opens late would take the next click, and there that is Quit.
act_edit_menu() {
    local items=(undo cut copy paste clear)
    open_menu $SESSION_MENU_EDIT
    choose_item "${items[RANDOM % 5]}"
    STAT[menu_items]=$((STAT[menu_items] + 1))
    session_xdo sleep 0.05 key --delay 5 Escape
}

# About shows the about window over the main window's corner; a key or a click closes it.
act_about() {
    open_menu $SESSION_MENU_EDIT
    choose_item about
    if ! shows_within "$ABOUT_TITLE" 3; then
        STAT[about_missed]=$((STAT[about_missed] + 1))
        session_xdo key --delay 5 Escape
        return
    fi
    STAT[about_shown]=$((STAT[about_shown] + 1))
    session_focus "$SHOWN"
    if ((RANDOM % 2)); then
        random_text 1 30
        session_type "$RANDOM_TEXT"
    else
        session_xdo mousemove --window "$SHOWN" 150 100 click --delay 10 1
    fi
    # A window left open is closed after the action (dismiss_windows).
    session_focus "$SESSION_MAIN"
}

# Keys that move the focus or that the entry fields refuse; no Return (see the top).
act_keys() {
    local keys=(Tab Tab shift+Tab space Escape Delete Left Right Up Down Home End BackSpace
        F1 Insert ctrl+Home)
    rnd 1 4
    local k chosen=()
    for ((k = 0; k < R; k++)); do
        chosen+=("${keys[RANDOM % ${#keys[@]}]}")
    done
    session_xdo key --delay 5 "${chosen[@]}"
}

# Anywhere on the form but Calculate, whose clicks go through act_calculate.
act_click_anywhere() {
    local kind left top width height
    read -r kind left top width height <<<"${FORM_CONTROL[CalcBtn]}"
    while :; do
        rnd 0 $((FORM_WIDTH - 1))
        PX=$R
        rnd 0 $((FORM_HEIGHT - 1))
        PY=$R
        ((PX >= left && PX < left + width && PY >= top && PY < top + height)) || break
    done
    session_xdo mousemove --window "$SESSION_MAIN" $(at $PX $PY) click --delay 10 1
}

# name:weight
readonly ACTIONS=(radio_uniform:6 radio_gaussian:6 calculate:10 clear:5 citation:2
    icon_hover:3 banner:2 type_field:20 type_output:5 paste:8 shortcut:10 edit_menu:6
    about:2 keys:8 click_anywhere:7)

ACTION_NAMES=()
for entry in "${ACTIONS[@]}"; do
    for ((w = 0; w < ${entry#*:}; w++)); do
        ACTION_NAMES+=("${entry%%:*}")
    done
done
unset entry w

# Runs one weighted random action; its name is left in ACTION.
random_action() {
    ACTION=${ACTION_NAMES[RANDOM % ${#ACTION_NAMES[@]}]}
    "act_$ACTION"
}

# Closes what covers the main window and gives the focus back to it. An open menu (the toolkit's
# menus are windows too, and Qt titles them with the program's name, as the message boxes are)
# holds the pointer and the keyboard until it closes: Escape closes it, before anything else. A
# message box is closed by a click on its OK button, where the backend puts it
# (SESSION_MESSAGE_OK), the about window by a click in it: a click goes to the window under the
# pointer, whichever window the toolkit holds to be active. Each is waited out before the next
# look. Returns 1, with DISMISS_ERROR, when one stays open or lies under the main window.
declare -A SEEN_MESSAGES=()
DISMISS_ERROR=""
dismiss_windows() {
    local id ids closed="" deadline looks WIDTH HEIGHT
    DISMISS_ERROR="a menu, a message box or the about window does not close"
    [ -n "$(session_covering_windows)" ] || return 0
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while ids=$(session_covering_windows) && [ -n "$ids" ]; do
        [ "$(session_now_ms)" -lt "$deadline" ] || return 1
        id=$(open_menus $ids | head -n 1)
        if [ -n "$id" ]; then
            session_xdo key --delay 5 Escape
        else
            id=${ids%%[[:space:]]*}
            # Without a window manager nothing keeps a box above its window but the program:
            # one that lies under it is hidden from the user, and the window is blocked.
            if under_main "$id"; then
                DISMISS_ERROR="the main window lies over \"$(xdotool getwindowname "$id" 2>/dev/null)\""
                return 1
            fi
            # Questions about one window go to an xdotool of their own: a window that has just
            # closed ends it with an X error.
            WIDTH="" HEIGHT=""
            eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
            [ -n "$HEIGHT" ] || continue # gone meanwhile
            case "$(xdotool getwindowname "$id" 2>/dev/null)" in
            "$MESSAGE_TITLE")
                if [ -z "${SEEN_MESSAGES[$id]:-}" ]; then
                    SEEN_MESSAGES[$id]=1
                    STAT[messages]=$((STAT[messages] + 1))
                fi
                if [ "$SESSION_MESSAGE_OK" = right ]; then
                    click_shown "$id" $((WIDTH - 50)) $((HEIGHT - 25)) || return 1
                else
                    click_shown "$id" $((WIDTH / 2)) $((HEIGHT - 22)) || return 1
                fi
                ;;
            "$ABOUT_TITLE")
                click_shown "$id" $((WIDTH / 2)) $((HEIGHT / 2)) || return 1
                ;;
            *) continue ;;
            esac
        fi
        closed=1
        looks=0
        while grep -qx "$id" <<<"$(session_covering_windows)"; do
            if [ "$(session_now_ms)" -ge "$deadline" ]; then
                DISMISS_ERROR="\"$(xdotool getwindowname "$id" 2>/dev/null)\" stays open after the click or key that closes it"
                return 1
            fi
            # Once in a while: the main window may have come over it meanwhile.
            if ((++looks % 25 == 0)) && under_main "$id"; then
                DISMISS_ERROR="the main window came over \"$(xdotool getwindowname "$id" 2>/dev/null)\""
                return 1
            fi
            sleep 0.02
        done
    done
    [ -z "$closed" ] || session_focus "$SESSION_MAIN"
}

# A click at X Y in window ID, once the pointer is there and ID is the window under it: a click
# that another window (the main window, the about window) would take instead is not made, and
# DISMISS_ERROR says which window lies over ID there, and it returns 1. The pointer goes to the
# point on the screen, not relative to ID: a window that closes first then ends no xdotool.
click_shown() {
    local id=$1 x=$2 y=$3 WINDOW X Y deadline under geometry
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || return 0
    session_xdo mousemove $(awk -F= -v x="$x" -v y="$y" \
        '$1=="X"{wx=$2} $1=="Y"{wy=$2} END{print wx+x, wy+y}' <<<"$geometry")
    deadline=$(($(session_now_ms) + SESSION_LIMIT * 1000))
    while :; do
        # The pointer has come when it lies at the point relative to ID; gone meanwhile, ID
        # needs no click.
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || return 0
        WINDOW="" X="" Y=""
        eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^(WINDOW|X|Y)=[0-9]+$')"
        [ -n "$X" ] && [ "$(awk -F= -v px="$X" -v py="$Y" \
            '$1=="X"{wx=$2} $1=="Y"{wy=$2} END{print px-wx, py-wy}' <<<"$geometry")" = "$x $y" ] &&
            break
        [ "$(session_now_ms)" -lt "$deadline" ] || {
            DISMISS_ERROR="the pointer did not come to \"$(xdotool getwindowname "$id" 2>/dev/null)\""
            DISMISS_ERROR+=" (X errors ended the input xdotool $(session_xdo_restarts) times)"
            return 1
        }
        sleep 0.02
    done
    if [ "$WINDOW" != "$id" ]; then
        # Closed meanwhile (a key of an earlier action, Escape, reached it late): nothing to click.
        xdotool getwindowgeometry "$id" >/dev/null 2>&1 || return 0
        under=$(xdotool getwindowname "$WINDOW" 2>/dev/null)
        DISMISS_ERROR="\"$under\" lies over \"$(xdotool getwindowname "$id" 2>/dev/null)\" where its click goes"
        return 1
    fi
    session_xdo click --delay 10 1
}

# Whether window ID is shown under the main window (the root's children are listed from the top).
under_main() {
    local id main order
    id=$(printf '0x%x' "$1")
    main=$(printf '0x%x' "$SESSION_MAIN")
    order=$(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' |
        grep -x -e "$id" -e "$main" | tr '\n' ' ')
    [ "$order" = "$main $id " ]
}

# Those of the windows that are menus.
open_menus() {
    local id
    for id in "$@"; do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU' && echo "$id"
    done
}
