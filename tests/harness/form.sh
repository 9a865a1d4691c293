# shellcheck shell=bash
# The form as the scripts see it: the program's facts (form_geometry.sh, which its own windows
# generate) and where a click on a control goes. Source it; every harness does.
#   form_point NAME   sets FORM_X, FORM_Y: where a click on control NAME goes (its middle; a
#                     radio button's round mark), in layout units from the form's top left;
#                     false when the form has no such control

# shellcheck source=form_geometry.sh
. "$(dirname "${BASH_SOURCE[0]}")/form_geometry.sh"

form_point() {
    local kind left top width height
    read -r kind left top width height <<<"${FORM_CONTROL[$1]:-}"
    [ -n "$height" ] || return 1
    FORM_X=$((left + width / 2))
    FORM_Y=$((top + height / 2))
    [ "$kind" != RadioButton ] || FORM_X=$((left + 8))
}
