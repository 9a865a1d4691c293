// Qt backend: Undo, Cut, Copy, Paste and Clear by the text controls' own editing (no key
// handler), what they report for the layer's availability rule, and the clipboard's text.
#include "qt_backend.h"

#include "qt_controls.h"
#include "qt_text_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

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
    return {.readOnly = view_->isReadOnly(),
            .selection = view_->model().hasSelection(),
            .undoAvailable = view_->model().canUndo()};
}

// The command works on the whole text, appends still waiting included.
void QtTextArea::editCommand(EditCommand command) {
    flush();
    switch (command) {
    case EditCommand::Undo:
        view_->undo();
        break;
    case EditCommand::Cut:
        view_->cut();
        break;
    case EditCommand::Copy:
        view_->copy();
        break;
    case EditCommand::Paste:
        view_->paste();
        break;
    case EditCommand::Clear:
        view_->clear();
        break;
    case EditCommand::None:
        break;
    }
}

} // namespace gui::qt
