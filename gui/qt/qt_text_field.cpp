// [x] text  [x] maximum length (typing and pasting)  [x] alignment  [x] colours
// [x] where a typed character goes, for the layer's mask  [x] select all
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QLineEdit>

namespace gui::qt {

namespace {
constexpr int kUnlimited = 32767; // QLineEdit's own default
}

QtTextField::QtTextField(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QLineEdit(window.parentFor(settings)), settings, Focus::Takes),
      edit_(static_cast<QLineEdit*>(widget())) {
    edit_->setMaxLength(settings.maxLength > 0 ? settings.maxLength : kUnlimited);
    edit_->setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft) | Qt::AlignVCenter);
    ApplyColors(edit_, settings, QPalette::Text, QPalette::Base, false);
    setText(settings.text);
}

std::string QtTextField::text() const {
    return ToUtf8(edit_->text());
}

void QtTextField::setText(std::string_view text) {
    edit_->setText(ToQString(text));
}

void QtTextField::selectAll() {
    edit_->selectAll();
}

// A typed character replaces the selection, so it goes where the selection starts.
std::size_t QtTextField::insertionPoint() const {
    const qsizetype at =
        edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    return at > 0 ? static_cast<std::size_t>(at) : 0;
}

} // namespace gui::qt
