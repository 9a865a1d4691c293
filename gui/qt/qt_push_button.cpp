// Qt backend: push buttons: caption, default mark, and Action on a click, Space or Return.
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QPushButton>

namespace gui::qt {

QtPushButton::QtPushButton(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QPushButton(window.parentFor(settings)), settings),
      button_(static_cast<QPushButton*>(widget())) {
    setText(settings.text);
    button_->setAutoDefault(false);
    button_->setDefault(settings.isDefault); // the layer leaves the mark on one button only
    QObject::connect(button_, &QPushButton::clicked, context(), [this] { raiseAction(); });
}

void QtPushButton::setText(std::string_view text) {
    caption_ = text;
    button_->setText(EscapeMnemonics(text));
}

void QtPushButton::press() {
    button_->click();
}

} // namespace gui::qt
