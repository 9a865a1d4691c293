// [x] Undo, Cut, Copy, Paste, Clear on the focused text field or text area  [x] availability
// as Qt's own context menus judge it  [x] bypasses the key handler
#include "qt_backend.h"

#include "gui/window.h"
#include "qt_controls.h"
#include "qt_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace gui::qt {

namespace {

// The text control that has the focus in `window`: its focus widget, also while the window is
// not the active one (a menu of another toolkit window may be open).
QWidget* FocusedText(Window& window) {
    auto* native = dynamic_cast<QtWindow*>(&window.Native());
    if (!native || !native->top())
        return nullptr;
    QWidget* focused = native->top()->focusWidget();
    if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused))
        return focused;
    return nullptr;
}

bool ClipboardHasText() {
    return !QGuiApplication::clipboard()->text().isEmpty();
}

void Apply(QLineEdit& edit, EditCommand command) {
    switch (command) {
    case EditCommand::Undo:
        edit.undo();
        break;
    case EditCommand::Cut:
        edit.cut();
        break;
    case EditCommand::Copy:
        edit.copy();
        break;
    case EditCommand::Paste:
        edit.paste();
        break;
    case EditCommand::Clear:
        if (edit.hasSelectedText())
            edit.del();
        break;
    case EditCommand::None:
        break;
    }
}

void Apply(QPlainTextEdit& edit, EditCommand command) {
    switch (command) {
    case EditCommand::Undo:
        edit.undo();
        break;
    case EditCommand::Cut:
        edit.cut();
        break;
    case EditCommand::Copy:
        edit.copy();
        break;
    case EditCommand::Paste:
        edit.paste();
        break;
    case EditCommand::Clear: {
        QTextCursor cursor = edit.textCursor();
        cursor.removeSelectedText();
        edit.setTextCursor(cursor);
        break;
    }
    case EditCommand::None:
        break;
    }
}

} // namespace

void QtBackend::editCommand(Window& window, EditCommand command) {
    QWidget* focused = FocusedText(window);
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        Apply(*line, command);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(focused)) {
        QtTextArea::FlushAll();
        Apply(*area, command);
    }
}

bool QtBackend::editCommandAvailable(Window& window, EditCommand command) {
    QWidget* focused = FocusedText(window);
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        switch (command) {
        case EditCommand::Undo:
            return line->isUndoAvailable();
        case EditCommand::Cut:
        case EditCommand::Clear:
            return line->hasSelectedText() && !line->isReadOnly();
        case EditCommand::Copy:
            return line->hasSelectedText();
        case EditCommand::Paste:
            return !line->isReadOnly() && ClipboardHasText();
        case EditCommand::None:
            return false;
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(focused)) {
        switch (command) {
        case EditCommand::Undo:
            return area->document()->isUndoAvailable();
        case EditCommand::Cut:
        case EditCommand::Clear:
            return area->textCursor().hasSelection() && !area->isReadOnly();
        case EditCommand::Copy:
            return area->textCursor().hasSelection();
        case EditCommand::Paste:
            return !area->isReadOnly() && ClipboardHasText();
        case EditCommand::None:
            return false;
        }
    }
    return false;
}

} // namespace gui::qt
