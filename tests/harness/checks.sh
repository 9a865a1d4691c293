# shellcheck shell=bash
# The checks every scripted session makes on the form, whatever desktop it drives: the focused
# field's text, the lines of a run, the time of the start-up hand-over. A harness sources it and
# names what the checks need from its desktop:
#   CHECK_FAIL, CHECK_PASS    its reporters (a failure ends the script)
#   CHECK_FIELD_TEXT          prints the focused entry field's whole text
#   CHECK_FIELD_EMPTY         whether the focused entry field is empty (an empty selection
#                             copies nothing, so it is asked apart); may stay unset
#
#   expect_focused_text WHAT WANT    the focused entry field holds exactly WANT
#   uniform_lines_ok LOW HIGH COUNT TEXT
#   gaussian_lines_ok COUNT TEXT     whether TEXT is COUNT lines as a run writes them (whole
#                             numbers from LOW to HIGH; "+##.000000"); false with CHECK_WHY set
#   expect_uniform_lines LOW HIGH COUNT TEXT
#   expect_gaussian_lines COUNT TEXT the same, and a run long enough not to be one value
#                             throughout (uniform) or one sign throughout (Gaussian)
#   expect_handover MS [LATEST_MS]   MS, from the program's start to its main window, is no less
#                             than the about window's timer allows, and no more than LATEST_MS
#
# CHECK_HANDOVER_MS is the about window's period, from the program (form_geometry.sh);
# CHECK_UNIFORM_LINE and CHECK_GAUSSIAN_LINE are the lines' patterns (extended regular
# expressions), for a script that reads a run its own way.

# shellcheck source=form.sh
. "$(dirname "${BASH_SOURCE[0]}")/form.sh"

CHECK_FAIL=${CHECK_FAIL:-_check_unset}
CHECK_PASS=${CHECK_PASS:-_check_unset}
CHECK_FIELD_TEXT=${CHECK_FIELD_TEXT:-_check_unset}
CHECK_FIELD_EMPTY=${CHECK_FIELD_EMPTY:-}
CHECK_WHY=""

CHECK_HANDOVER_MS=$ABOUT_HANDOVER_MS
# A coarse system timer may fire up to 5 % early; the program starts its timer after it was
# launched, so the main window can come no sooner.
CHECK_HANDOVER_EARLIEST_MS=$((CHECK_HANDOVER_MS * 95 / 100))
# An integer as the program writes it; a Gaussian draw as "+##.000000" writes it: a sign, no
# leading zero (zero units are left out), the point and six places.
readonly CHECK_UNIFORM_LINE='^(0|-?[1-9][0-9]*)$'
readonly CHECK_GAUSSIAN_LINE='^[+-]([1-9][0-9]?)?\.[0-9]{6}$'

_check_unset() {
    echo "FAIL: the harness did not name what the checks need (CHECK_FAIL, ...): $*" >&2
    exit 1
}

expect_focused_text() {
    local what=$1 want=$2 got
    if [ -z "$want" ] && [ -n "$CHECK_FIELD_EMPTY" ]; then
        "$CHECK_FIELD_EMPTY" || "$CHECK_FAIL" "$what is not empty"
    else
        got=$("$CHECK_FIELD_TEXT")
        [ "$got" = "$want" ] || "$CHECK_FAIL" "$what holds \"$got\", expected \"$want\""
    fi
    "$CHECK_PASS" "$what holds \"$want\""
}

# Sets CHECK_WHY and returns 1 unless TEXT has exactly COUNT lines and each matches PATTERN.
_check_lines() {
    local kind=$1 pattern=$2 count=$3 text=$4 lines bad
    lines=$(printf '%s\n' "$text" | grep -c . || true)
    if [ "$lines" -ne "$count" ]; then
        CHECK_WHY="the $kind run listed $lines lines, expected $count"
        return 1
    fi
    bad=$(printf '%s\n' "$text" | grep -v -E -m 1 "$pattern" || true)
    if [ -n "$bad" ]; then
        CHECK_WHY="the $kind line \"$bad\" is not written as the program writes it"
        return 1
    fi
}

uniform_lines_ok() {
    local low=$1 high=$2 count=$3 text=$4 bad
    _check_lines uniform "$CHECK_UNIFORM_LINE" "$count" "$text" || return 1
    bad=$(printf '%s\n' "$text" | awk -v lo="$low" -v hi="$high" 'NF && ($1 < lo || $1 > hi)' |
        head -n 1)
    if [ -n "$bad" ]; then
        CHECK_WHY="the uniform line $bad lies outside $low..$high"
        return 1
    fi
}

gaussian_lines_ok() {
    _check_lines Gaussian "$CHECK_GAUSSIAN_LINE" "$1" "$2"
}

# Not one value repeated throughout: a stuck source.
expect_uniform_lines() {
    local low=$1 high=$2 count=$3 text=$4 distinct
    uniform_lines_ok "$@" || "$CHECK_FAIL" "$CHECK_WHY"
    distinct=$(printf '%s\n' "$text" | sort -u | wc -l)
    [ "$distinct" -ge 2 ] || "$CHECK_FAIL" "all $count uniform lines are the same number"
    "$CHECK_PASS" "uniform: $count lines, all within $low..$high, $distinct distinct values"
}

# Both signs among COUNT draws.
expect_gaussian_lines() {
    local count=$1 text=$2
    gaussian_lines_ok "$@" || "$CHECK_FAIL" "$CHECK_WHY"
    # A here-string, not a pipe: grep -q ends at its first match, and a writer still writing
    # then fails, which pipefail would report as no match.
    grep -q '^+' <<<"$text" || "$CHECK_FAIL" "no positive draw among $count"
    grep -q '^-' <<<"$text" || "$CHECK_FAIL" "no negative draw among $count"
    "$CHECK_PASS" "Gaussian: $count lines, each a signed six-place decimal, both signs present"
}

expect_handover() {
    local ms=$1 latest=${2:-}
    [ "$ms" -ge "$CHECK_HANDOVER_EARLIEST_MS" ] ||
        "$CHECK_FAIL" "the main window came $ms ms after the program's start, before the" \
            "about window's $CHECK_HANDOVER_MS ms were up"
    [ -z "$latest" ] || [ "$ms" -le "$latest" ] ||
        "$CHECK_FAIL" "the main window came $ms ms after the program's start, not about" \
            "$CHECK_HANDOVER_MS ms (at the latest $latest)"
    "$CHECK_PASS" "the main window took over $ms ms after the program's start" \
        "(the about window's period is $CHECK_HANDOVER_MS ms)"
}
