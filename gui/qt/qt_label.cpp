// [x] text, one line or several at "\r\n"  [x] colours, opaque background  [x] alignment
// [x] never focusable, not selectable  [x] presses go on to the window's MouseDown
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QLabel>

namespace gui::qt {

QtLabel::QtLabel(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QLabel(window.parentFor(settings)), settings, Focus::Never),
      label_(static_cast<QLabel*>(widget())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    label_->setWordWrap(false);
    label_->setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft) | Qt::AlignTop);
    ApplyColors(label_, settings, QPalette::WindowText, QPalette::Window, true);
    setText(settings.text);
}

void QtLabel::setText(std::string_view text) {
    caption_ = text;
    label_->setText(LayerToQtLines(text));
}

} // namespace gui::qt
