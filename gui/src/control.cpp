#include "gui/control.h"

namespace gui {

Control::Control(Window& window, const ControlSettings& settings,
                 std::unique_ptr<NativeControl> native)
    : window_(window), name_(settings.name), kind_(settings.kind), container_(settings.container),
      tabIndex_(settings.tabIndex), tabStop_(settings.tabStop), isDefault_(settings.isDefault),
      mask_(settings.mask), bounds_(settings.bounds), labelledBy_(settings.labelledBy),
      accessibleName_(settings.accessibleName), native_(std::move(native)) {}

Control::~Control() = default;

bool Control::Visible() const { return native_->visible(); }
void Control::SetVisible(bool visible) { native_->setVisible(visible); }
std::string Control::Text() const { return native_->text(); }
void Control::SetText(std::string_view text) { native_->setText(text); }
void Control::AppendText(std::string_view text) { native_->appendText(text); }
bool Control::Value() const { return native_->value(); }
void Control::SetValue(bool value) { native_->setValue(value); }
void Control::SetFocus() { native_->setFocus(); }
bool Control::HasFocus() const { return native_->hasFocus(); }

} // namespace gui
