#include "gui/control_kinds.h"

namespace gui {

namespace {

struct KindTraits {
    bool takesFocus;
    bool holdsText;
    bool decoration;
};

KindTraits TraitsOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
        return {.takesFocus = true, .holdsText = false, .decoration = false};
    case ControlKind::TextField:
    case ControlKind::TextArea:
        return {.takesFocus = true, .holdsText = true, .decoration = false};
    case ControlKind::Label:
        return {.takesFocus = false, .holdsText = false, .decoration = false};
    case ControlKind::GroupBox:
    case ControlKind::Rectangle:
    case ControlKind::Canvas:
        return {.takesFocus = false, .holdsText = false, .decoration = true};
    }
    return {.takesFocus = false, .holdsText = false, .decoration = false};
}

} // namespace

bool KindTakesFocus(ControlKind kind) {
    return TraitsOf(kind).takesFocus;
}

bool KindHoldsText(std::optional<ControlKind> kind) {
    return kind && TraitsOf(*kind).holdsText;
}

bool KindIsDecoration(ControlKind kind) {
    return TraitsOf(kind).decoration;
}

} // namespace gui
