// Qt backend: group boxes: a framed caption, never focused, containing the radio buttons that
// name it.
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QGroupBox>

namespace gui::qt {

QtGroupBox::QtGroupBox(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QGroupBox(window.parentFor(settings)), settings),
      box_(static_cast<QGroupBox*>(widget())) {
    ApplyColors(box_, settings, QPalette::WindowText, QPalette::Window, true);
    setText(settings.text);
}

void QtGroupBox::setText(std::string_view text) {
    caption_ = text;
    box_->setTitle(EscapeMnemonics(text));
}

} // namespace gui::qt
