// [x] text  [x] maximum length (typing and pasting)  [x] alignment  [x] colours
// [x] key handler before the field  [x] "#" mask as a digit check on typed keys only
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace gui::qt {

namespace {
constexpr int kUnlimited = 32767; // QLineEdit's own default
}

QtTextField::QtTextField(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QLineEdit(window.parentFor(settings)), settings, Focus::Takes),
      edit_(static_cast<QLineEdit*>(widget())), mask_(settings.mask) {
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

// The mask judges typed characters by the place they would take: '#' takes a digit, any other
// mask character takes anything, and nothing is typed beyond the mask. Not an input mask of
// QLineEdit's, which would pad the text with blanks; pasted text is not judged.
bool QtTextField::refuseTyped(const QKeyEvent& event) const {
    if (mask_.empty())
        return false;
    const QString typed = event.text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    const qsizetype at =
        edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    if (at < 0 || static_cast<std::size_t>(at) >= mask_.size())
        return true;
    if (mask_[static_cast<std::size_t>(at)] != '#')
        return false;
    return typed.size() != 1 || typed.at(0) < u'0' || typed.at(0) > u'9';
}

} // namespace gui::qt
