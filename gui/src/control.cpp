#include "gui/control.h"

#include "gui/control_kinds.h"
#include "gui/dispatch.h"
#include "gui/navigation.h"
#include "gui/window.h"

namespace gui {

Control::Control(Window& window, const ControlSettings& settings,
                 std::unique_ptr<NativeControl> native)
    : window_(window), name_(settings.name), kind_(settings.kind), container_(settings.container),
      tabIndex_(settings.tabIndex), tabStop_(settings.tabStop), isDefault_(settings.isDefault),
      mask_(settings.mask), bounds_(settings.bounds), labelledBy_(settings.labelledBy),
      accessibleName_(settings.accessibleName), native_(std::move(native)) {}

Control::~Control() = default;

bool Control::Visible() const {
    return native_->visible();
}

// The focus never stays on a control the user cannot see: it moves on before the control goes.
void Control::SetVisible(bool visible) {
    if (!visible && HasFocus()) {
        const auto& controls = window_.Controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].get() == this)
                MoveFocusOffHidden(window_, i);
        }
    }
    native_->setVisible(visible);
}

std::string Control::Text() const {
    return native_->text();
}
void Control::SetText(std::string_view text) {
    native_->setText(text);
}
void Control::AppendText(std::string_view text) {
    native_->appendText(text);
}
bool Control::Value() const {
    return native_->value();
}
void Control::SetValue(bool value) {
    native_->setValue(value);
}

// Only kinds that take the focus are given it (KindTakesFocus), whatever the program asks.
void Control::SetFocus() {
    if (KindTakesFocus(kind_))
        native_->setFocus();
}

bool Control::HasFocus() const {
    return native_->hasFocus();
}

// A click, Space or the keyboard's press reaches a hidden control only by a route the user does
// not have (a click queued before it was hidden, a synthesized event): it does nothing.
void Control::RaiseAction() {
    if (!Visible())
        return;
    Dispatch([this] {
        if (onAction)
            onAction();
    });
}

} // namespace gui
