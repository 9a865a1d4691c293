# shellcheck shell=bash
# The soak's random actions on the main window, each a few real X events. Sourced by soak.sh,
# which sets MAIN (the main window), X11_ORIGIN_X/Y and the backend's menu positions.
#
# Counts stay small: every Calculate click first types a count of at most two characters into
# the count field, so a run never lists more than 99 lines. Return is never typed: with the
# focus on a push button or radio button it would press Calculate with whatever count the
# random typing left behind.

# at() prints "x y" for xdotool, unquoted on purpose.
# shellcheck disable=SC2046

# Controls in layout units: left top width height.
declare -A CONTROL=(
    [UBtn]="45 135 100 20" [GBtn]="45 155 100 20" [CalcBtn]="25 480 100 40"
    [ClearBtn]="351 480 100 40" [LowFld]="100 244 80 20" [HighFld]="100 274 80 20"
    [repsFld]="225 128 65 20" [RandomFld]="330 128 110 325" [Canvas1]="125 13 274 26"
    [Canvas2]="25 6 64 64" [Canvas3]="225 480 20 39"
)

readonly kDigits="0123456789"
readonly kJunk="abcxyzQWE +,:;!?*()=_'\"@#%&<>[]{}|~^\$-./"
readonly kMessageTitle="Vardelume"
readonly kAboutTitle="Untitled"

# Counters the summary reports.
declare -A STAT=([messages]=0 [about_shown]=0 [about_missed]=0 [citations]=0 [pastes]=0
    [calculations]=0 [menu_items]=0)

R=0
rnd() { R=$(($1 + RANDOM % ($2 - $1 + 1))); }

# A random point inside a control, two units in from its edges; sets PX and PY.
point_in() {
    local left top width height
    read -r left top width height <<<"${CONTROL[$1]}"
    rnd $((left + 2)) $((left + width - 3))
    PX=$R
    rnd $((top + 2)) $((top + height - 3))
    PY=$R
}

at() { echo $(($1 + X11_ORIGIN_X)) $(($2 + X11_ORIGIN_Y)); }

click_control() {
    point_in "$1"
    x11_xdo mousemove --window "$MAIN" $(at $PX $PY) click --delay 10 1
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

# Clicks to the right of the count field's text (the caret goes to its end), deletes it and
# types at most two characters.
set_count() {
    local text=$1 left top width height
    read -r left top width height <<<"${CONTROL[repsFld]}"
    x11_xdo mousemove --window "$MAIN" $(at $((left + width - 4)) $((top + height / 2))) \
        click --delay 10 1 key --delay 5 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    x11_type "$text"
}

open_menu() {
    x11_xdo mousemove --window "$MAIN" $(at $1 $2) click --delay 10 1
    x11_xdo sleep 0.25
}

# The pointer first rests on the item: a press without a motion before it can miss the item.
choose_item() {
    x11_xdo mousemove --window "$MAIN" $(at "$MENU_ITEM_X" "${MENU_ITEM_Y[$1]}") \
        sleep 0.05 click --delay 10 1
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

act_citation() {
    click_control Canvas3
    if x11_wait_window "$kMessageTitle" 3 >/dev/null 2>&1; then
        STAT[citations]=$((STAT[citations] + 1))
    fi
}

# In and out of the icon: the credit line under the banner shows and hides.
act_icon_hover() {
    point_in Canvas2
    x11_xdo mousemove --window "$MAIN" $(at $PX $PY) sleep 0.02
    ((RANDOM % 4)) || x11_xdo click --delay 10 1
    rnd 100 470
    x11_xdo mousemove --window "$MAIN" $(at $R 100)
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
    ((RANDOM % 3)) || x11_xdo key --delay 5 BackSpace BackSpace BackSpace
    x11_type "$RANDOM_TEXT"
}

act_type_output() {
    click_control RandomFld
    rnd 1 20
    random_text $R 40
    x11_type "$RANDOM_TEXT"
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
    x11_set_clipboard "$text"
    click_control "$target"
    if ((RANDOM % 2)); then
        x11_xdo key --delay 5 ctrl+v
    else
        open_menu $MENU_EDIT
        choose_item paste
    fi
    STAT[pastes]=$((STAT[pastes] + 1))
}

act_shortcut() {
    local chords=(ctrl+z ctrl+x ctrl+c ctrl+v ctrl+a) targets=(LowFld HighFld repsFld RandomFld)
    ((RANDOM % 2)) || click_control "${targets[RANDOM % 4]}"
    x11_xdo key --delay 5 "${chords[RANDOM % 5]}"
}

# An Edit command from the menu; Escape closes a menu that a disabled item left open. The File
# menu is left alone: a menu that opens late would take the next click, and there that is Quit.
act_edit_menu() {
    local items=(undo cut copy paste clear)
    open_menu $MENU_EDIT
    choose_item "${items[RANDOM % 5]}"
    STAT[menu_items]=$((STAT[menu_items] + 1))
    x11_xdo sleep 0.05 key --delay 5 Escape
}

# About shows the about window over the main window's corner; a key or a click closes it.
act_about() {
    local about
    open_menu $MENU_EDIT
    choose_item about
    if ! about=$(x11_wait_window "$kAboutTitle" 3 2>/dev/null); then
        STAT[about_missed]=$((STAT[about_missed] + 1))
        x11_xdo key --delay 5 Escape
        return
    fi
    STAT[about_shown]=$((STAT[about_shown] + 1))
    x11_focus "$about"
    if ((RANDOM % 2)); then
        random_text 1 30
        x11_type "$RANDOM_TEXT"
    else
        x11_xdo mousemove --window "$about" 150 100 click --delay 10 1
    fi
    x11_wait_gone "$kAboutTitle" 3 2>/dev/null || true
    x11_focus "$MAIN"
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
    x11_xdo key --delay 5 "${chosen[@]}"
}

# Anywhere on the form but Calculate, whose clicks go through act_calculate.
act_click_anywhere() {
    while :; do
        rnd 0 479
        PX=$R
        rnd 0 539
        PY=$R
        ((PX >= 25 && PX < 125 && PY >= 480 && PY < 520)) || break
    done
    x11_xdo mousemove --window "$MAIN" $(at $PX $PY) click --delay 10 1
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

# Closes what covers the main window and gives the focus back to it. Returns 1 when something
# stays open. A message box: first a click on its OK button where this backend puts it
# (MESSAGE_OK), then Return, then a click where the other backend puts it; a Return sent while
# a loaded machine is still showing the box can go unanswered, and each miss costs a round. The
# about window: a key, then a click anywhere in it (wine may keep the focus on the main
# window). A window may close on its own between the look and the action, so each round looks
# again.
declare -A SEEN_MESSAGES=()
dismiss_windows() {
    local round id ids WIDTH HEIGHT
    for round in 1 2 3 4 5 6 7 8 9 10; do
        ids=$(x11_query search --onlyvisible --name "^($kMessageTitle|$kAboutTitle)\$")
        if [ -z "$ids" ]; then
            ((round == 1)) || x11_focus "$MAIN"
            return 0
        fi
        for id in $ids; do
            eval "$(x11_query getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
            case "$(x11_query getwindowname "$id")" in
            "$kMessageTitle")
                if [ -z "${SEEN_MESSAGES[$id]:-}" ]; then
                    SEEN_MESSAGES[$id]=1
                    STAT[messages]=$((STAT[messages] + 1))
                fi
                case "$((round % 3))$MESSAGE_OK" in
                1centre | 0right)
                    x11_xdo mousemove --window "$id" $((WIDTH / 2)) $((HEIGHT - 22)) \
                        click --delay 10 1
                    ;;
                1right | 0centre)
                    x11_xdo mousemove --window "$id" $((WIDTH - 50)) $((HEIGHT - 25)) \
                        click --delay 10 1
                    ;;
                *) x11_xdo windowfocus "$id" key --delay 5 Return ;;
                esac
                ;;
            "$kAboutTitle")
                if ((round % 2)); then
                    x11_xdo windowfocus "$id" key --delay 5 x
                else
                    x11_xdo mousemove --window "$id" $((WIDTH / 2)) $((HEIGHT / 2)) click --delay 10 1
                fi
                ;;
            esac
        done
        # A loaded machine can take a second or more to close a window: later rounds wait longer.
        if ((round < 5)); then sleep 0.2; else sleep 1; fi
    done
    return 1
}
