#include "gui/accessibility.h"

#include "gui/control.h"
#include "gui/dispatch.h"
#include "gui/window.h"

#include <string_view>

namespace gui {

AccessibleRole AccessibleRoleFor(ControlKind kind, bool reactsToPress) {
    switch (kind) {
    case ControlKind::PushButton:
        return AccessibleRole::PushButton;
    case ControlKind::RadioButton:
        return AccessibleRole::RadioButton;
    case ControlKind::TextField:
    case ControlKind::TextArea:
        return AccessibleRole::Text;
    case ControlKind::Label:
        return AccessibleRole::StaticText;
    case ControlKind::GroupBox:
        return AccessibleRole::Group;
    case ControlKind::Canvas:
        return reactsToPress ? AccessibleRole::PushButton : AccessibleRole::Graphic;
    case ControlKind::Rectangle:
        return AccessibleRole::Separator;
    }
    return AccessibleRole::Graphic;
}

bool PressableByAssistant(const Control& control) {
    return control.Kind() == ControlKind::Canvas && static_cast<bool>(control.onMouseDown);
}

AccessibleRole AccessibleRoleOf(const Control& control) {
    return AccessibleRoleFor(control.Kind(), PressableByAssistant(control));
}

namespace {
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\r\n") {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}
} // namespace

// A label that the table names but the window lacks names nothing: the control is then
// unnamed, as it would be without the entry.
std::string AccessibleNameOf(const Control& control) {
    if (!control.LabelledBy().empty()) {
        for (const auto& other : control.Parent().Controls()) {
            if (other->Name() == control.LabelledBy())
                return OneLine(other->Text());
        }
        return {};
    }
    if (!control.AccessibleName().empty())
        return control.AccessibleName();
    switch (control.Kind()) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::Label:
    case ControlKind::GroupBox:
        return OneLine(control.Text());
    default:
        return {};
    }
}

void PressForAssistant(Control& control) {
    if (!PressableByAssistant(control))
        return;
    const Rect& r = control.Bounds();
    Dispatch([&control, x = r.width / 2, y = r.height / 2] { control.onMouseDown(x, y); });
}

} // namespace gui
