// Qt backend: single-line text fields on QLineEdit, holding one line of at most the layer's
// length limit, typed or pasted.
#include "gui/control_settings.h"
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QLineEdit>

namespace gui::qt {

namespace {

// A field holds one line of text. Text pasted or dropped into it keeps what comes before its
// first line feed (and a carriage return just before it) or its first NUL, as a native
// single-line edit control does: its text is one C string. The edit's own insert keeps both, so
// what it inserted from there up to the cursor (the end of the insertion) is taken out again.
void KeepFirstLineOfInsertion(QLineEdit& edit) {
    const QString text = edit.text();
    qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    if (lineBreak > 0 && text[lineBreak - 1] == QLatin1Char('\r'))
        --lineBreak;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0 && (lineBreak < 0 || nul < lineBreak))
        lineBreak = nul;
    const qsizetype insertionEnd = edit.cursorPosition();
    if (lineBreak < 0 || insertionEnd <= lineBreak)
        return;
    edit.setSelection(static_cast<int>(lineBreak), static_cast<int>(insertionEnd - lineBreak));
    edit.del();
}
} // namespace

QtTextField::QtTextField(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QLineEdit(window.parentFor(settings)), settings),
      edit_(static_cast<QLineEdit*>(widget())) {
    edit_->setMaxLength(FieldLengthLimit(settings));
    edit_->setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft) | Qt::AlignVCenter);
    ApplyColors(edit_, settings, QPalette::Text, QPalette::Base, false);
    setText(settings.text);
    QObject::connect(edit_, &QLineEdit::textEdited, edit_,
                     [edit = edit_] { KeepFirstLineOfInsertion(*edit); });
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
