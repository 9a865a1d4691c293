// Qt backend: Undo, Cut, Copy, Paste and Clear by the text controls' own editing (no key
// handler), what they report for the layer's availability rule, and the clipboard's text.
#include "qt_backend.h"

#include "qt_controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace gui::qt {

bool QtBackend::clipboardHasText(Window&) {
    return !QGuiApplication::clipboard()->text().isEmpty();
}

TextState QtTextField::textState() const {
    return {.readOnly = edit_->isReadOnly(),
            .selection = edit_->hasSelectedText(),
            .undoAvailable = edit_->isUndoAvailable()};
}

void QtTextField::editCommand(EditCommand command) {
    switch (command) {
    case EditCommand::Undo:
        edit_->undo();
        break;
    case EditCommand::Cut:
        edit_->cut();
        break;
    case EditCommand::Copy:
        edit_->copy();
        break;
    case EditCommand::Paste:
        edit_->paste();
        break;
    case EditCommand::Clear:
        if (edit_->hasSelectedText()) // without a selection del() takes the next character
            edit_->del();
        break;
    case EditCommand::None:
        break;
    }
}

TextState QtTextArea::textState() const {
    return {.readOnly = edit_->isReadOnly(),
            .selection = edit_->textCursor().hasSelection(),
            .undoAvailable = edit_->document()->isUndoAvailable()};
}

// The command works on the whole text, appends still waiting included.
void QtTextArea::editCommand(EditCommand command) {
    FlushAll();
    switch (command) {
    case EditCommand::Undo:
        edit_->undo();
        break;
    case EditCommand::Cut:
        edit_->cut();
        break;
    case EditCommand::Copy:
        edit_->copy();
        break;
    case EditCommand::Paste:
        edit_->paste();
        break;
    case EditCommand::Clear: {
        QTextCursor cursor = edit_->textCursor();
        cursor.removeSelectedText();
        edit_->setTextCursor(cursor);
        break;
    }
    case EditCommand::None:
        break;
    }
}

} // namespace gui::qt
