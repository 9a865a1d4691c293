// Qt backend: radio buttons, exclusive within their group box; Action only when the user
// chooses one (click, Space, the layer's arrow keys), never when the program sets it.
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace gui::qt {

QtRadioButton::QtRadioButton(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QRadioButton(window.parentFor(settings)), settings),
      radio_(static_cast<QRadioButton*>(widget())) {
    setText(settings.text);
    ApplyColors(radio_, settings, QPalette::WindowText, QPalette::Window, false);
    window.radioGroup(settings.container)->addButton(radio_);
    radio_->setChecked(settings.selected);
    // `clicked` comes from the user only (mouse, Space, arrows within the group), so setValue
    // raises nothing.
    QObject::connect(radio_, &QRadioButton::clicked, context(), [this] { raiseAction(); });
}

void QtRadioButton::setText(std::string_view text) {
    caption_ = text;
    radio_->setText(EscapeMnemonics(text));
}

bool QtRadioButton::value() const {
    return radio_->isChecked();
}

// An exclusive group keeps one button checked; the program may still clear them all.
void QtRadioButton::setValue(bool value) {
    if (value || !radio_->isChecked()) {
        radio_->setChecked(value);
        return;
    }
    QButtonGroup* group = radio_->group();
    if (group)
        group->setExclusive(false);
    radio_->setChecked(false);
    if (group)
        group->setExclusive(true);
}

// Chosen from the keyboard as by a click: checked, and the program hears of it.
void QtRadioButton::press() {
    radio_->click();
}

} // namespace gui::qt
