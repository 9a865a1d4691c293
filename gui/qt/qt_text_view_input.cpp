// Qt backend: the output area view's keyboard, mouse, context menu, clipboard and, on X11 and
// Wayland, the primary selection. Not yet: drag and drop of text.
#include "qt_text_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace gui::qt {

namespace {
// Turns keys, mouse, input method text, menu choices and the clipboard into operations on model_,
// then brings the view in line with it. Caret moves end in select or moveCaret and edits in
// afterEdit; all three scroll to the caret, restart its blinking and announce it to accessibility
// clients. An edit first takes textBeforeEdit, because afterEdit needs the old text once the model
// has changed. goalX_ holds the x that Up and Down aim for, and -1 when there is none. The blink
// and drag timers share timerEvent and are told apart by id.
constexpr int kDragTickMs = 50;

std::u16string_view Utf16Of(const QString& text) {
    // A view of the string's own buffer, not a copy: the QString must outlive it and stay
    // unchanged meanwhile.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Copied text has the platform's line breaks, as every other program's text does.
QString ClipboardText(std::u16string_view selected) {
    QString text;
    text.reserve(static_cast<qsizetype>(selected.size()));
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const char16_t c = selected[i];
        if (c == u'\r' && i + 1 < selected.size() && selected[i + 1] == u'\n')
            continue; // "\r\n" becomes the "\n" that follows
        text += QChar(c);
    }
    return text;
}

} // namespace

void QtTextView::restartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    // The flash time covers a full on and off cycle, so 1000 ms toggles the caret every 500 ms.
    // Zero or less means no blinking, and the caret then stays shown.
    if (hasFocus() && flash > 0)
        blinkTimer_.start(flash / 2, this);
    else
        blinkTimer_.stop();
}

void QtTextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(caretRect(model_.caret()).adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == dragTimer_.timerId()) {
        // A mouse held still beyond an edge goes on scrolling.
        if (dragging_ && !textRect().contains(lastMouse_)) {
            // Each scroll step brings other text under the same point, so the position can change
            // although no mouse event arrives.
            const std::size_t pos = positionAt(lastMouse_);
            if (pos != model_.caret())
                moveCaret(pos, true);
        }
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// A new text shows its first line from its start.
void QtTextView::textReplaced() {
    goalX_ = -1;
    xOffset_ = 0;
    updateScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, QString(), QString());
        QAccessible::updateAccessibility(&changed);
        announceCaret();
    }
}

// Called once the model holds the new text, with from as the old end: from 100 and a size of 130
// announce 30 inserted characters. If the caret stayed put, only the scroll bar is adjusted, so a
// reader further up is not pulled to the end.
void QtTextView::appendedShown(std::size_t from, bool caretMoved) {
    goalX_ = -1;
    if (caretMoved)
        scrollToCaret();
    else
        updateScrollBar();
    viewport()->update();
    announceInsert(from, model_.size() - from);
    if (caretMoved)
        announceCaret();
}

void QtTextView::select(std::size_t anchor, std::size_t caret) {
    model_.select(anchor, caret);
    goalX_ = -1;
    scrollToCaret();
    restartBlink();
    announceCaret();
}

void QtTextView::selectAll() {
    select(0, model_.size());
    offerSelection();
}

// Where the platform keeps a primary selection, the text the user has just selected is offered
// there, for a middle click to paste elsewhere, as in every other text on these desktops.
void QtTextView::offerSelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (model_.hasSelection() && clipboard->supportsSelection())
        clipboard->setText(ClipboardText(model_.selectedText()), QClipboard::Selection);
}

void QtTextView::replaceByAssistant(std::size_t from, std::size_t to, std::u16string_view with) {
    if (readOnly_ || (from == to && with.empty()))
        return;
    model_.select(from, to);
    replaceByUser(WithLineBreaks(with), TextModel::Undo::Separate);
}

// A middle click pastes the primary selection where it is pressed.
void QtTextView::pasteSelectionAt(QPoint viewportPoint) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (readOnly_ || !clipboard->supportsSelection())
        return;
    const QString text = clipboard->text(QClipboard::Selection);
    if (text.isEmpty())
        return;
    moveCaret(positionAt(viewportPoint), false);
    replaceByUser(WithLineBreaks(Utf16Of(text)), TextModel::Undo::Separate);
}

// Without Shift the selection collapses to the new caret.
void QtTextView::moveCaret(std::size_t to, bool extend, bool keepGoalX) {
    // With anchor 5 and caret 8, a move to 12 gives the selection 5 to 12 when extending, and
    // otherwise an empty one at 12.
    model_.select(extend ? model_.anchor() : to, to);
    if (!keepGoalX)
        goalX_ = -1;
    scrollToCaret();
    restartBlink();
    announceCaret();
}

// What the user types or pastes; nothing in a read-only view.
void QtTextView::replaceByUser(std::u16string_view with, TextModel::Undo undo) {
    // An empty text with a selection is a deletion, which is how clear() works; without a
    // selection there is nothing to change or announce.
    if (readOnly_ || (with.empty() && !model_.hasSelection()))
        return;
    const auto before = textBeforeEdit();
    model_.replaceSelection(with, undo);
    afterEdit(before);
}

// Copies the whole text, so it does this only while an accessibility client is active; otherwise
// the empty result makes afterEdit skip announceEdit.
std::optional<std::u16string> QtTextView::textBeforeEdit() const {
    if (!QAccessible::isActive())
        return std::nullopt;
    return std::u16string(model_.text());
}

void QtTextView::afterEdit(const std::optional<std::u16string>& before) {
    goalX_ = -1;
    scrollToCaret();
    restartBlink();
    if (before)
        announceEdit(*before);
    announceCaret();
}

void QtTextView::copy() const {
    if (model_.hasSelection())
        QGuiApplication::clipboard()->setText(ClipboardText(model_.selectedText()));
}

void QtTextView::cut() {
    if (readOnly_)
        return;
    // Must come before clear(), which removes the selection. With nothing selected both do
    // nothing, and the clipboard keeps its content.
    copy();
    clear();
}

void QtTextView::paste() {
    if (readOnly_)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        replaceByUser(WithLineBreaks(Utf16Of(text)), TextModel::Undo::Separate);
}

void QtTextView::clear() {
    if (!readOnly_ && model_.hasSelection())
        replaceByUser({}, TextModel::Undo::Separate);
}

void QtTextView::undo() {
    const auto before = textBeforeEdit();
    if (!readOnly_ && model_.undo())
        afterEdit(before);
}

// The platform's own chords for the clipboard, undo and select all.
bool QtTextView::editKey(QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy))
        copy();
    else if (event.matches(QKeySequence::Cut))
        cut();
    else if (event.matches(QKeySequence::Paste))
        paste();
    else if (event.matches(QKeySequence::Undo))
        undo();
    else if (event.matches(QKeySequence::SelectAll))
        selectAll();
    else
        return false;
    // True even when the operation had nothing to do, such as a paste into a read-only view, so
    // the chord is used up here and goes no further.
    return true;
}

bool QtTextView::moveKey(QKeyEvent& event) {
    CaretKey key{};
    switch (event.key()) {
    case Qt::Key_Left:
        key = CaretKey::Left;
        break;
    case Qt::Key_Right:
        key = CaretKey::Right;
        break;
    case Qt::Key_Up:
        key = CaretKey::Up;
        break;
    case Qt::Key_Down:
        key = CaretKey::Down;
        break;
    case Qt::Key_PageUp:
        key = CaretKey::PageUp;
        break;
    case Qt::Key_PageDown:
        key = CaretKey::PageDown;
        break;
    case Qt::Key_Home:
        key = CaretKey::Home;
        break;
    case Qt::Key_End:
        key = CaretKey::End;
        break;
    default:
        return false;
    }
    const CaretMove move = model_.moveFor(key, (event.modifiers() & Qt::ControlModifier) != 0,
                                          (event.modifiers() & Qt::ShiftModifier) != 0);
    if (move.top)
        model_.scrollTo(*move.top);
    if (!move.line) {
        moveCaret(move.to, move.extend);
    } else {
        // Up and down keep to the x where they started, as far as the lines reach.
        if (goalX_ < 0)
            goalX_ = xOf(model_.caret()) + xOffset_;
        moveCaret(positionInLine(*move.line, goalX_ - xOffset_), move.extend, true);
    }
    if (move.extend)
        offerSelection();
    return true;
}

void QtTextView::keyPressEvent(QKeyEvent* event) {
    if (editKey(*event) || moveKey(*event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Shift is left out, as it takes part in ordinary typing.
    const bool chord = (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const auto before = textBeforeEdit();
        const bool back = event->key() == Qt::Key_Backspace;
        // The read-only test comes first so that the model is not touched. The key is accepted
        // even if nothing was deleted.
        if (!readOnly_ && (back ? model_.deleteBackward() : model_.deleteForward()))
            afterEdit(before);
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!chord) {
            // The model's line break is "\r\n", which copy() shortens again.
            replaceByUser(u"\r\n", TextModel::Undo::Typing);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    // Control characters, such as those of Escape and Tab, are not printable and go to the base
    // class.
    if (!chord && !text.isEmpty() && text.at(0).isPrint()) {
        replaceByUser(Utf16Of(text), TextModel::Undo::Typing);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void QtTextView::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text enters the model; text still being composed does not.
    if (!event->commitString().isEmpty())
        replaceByUser(Utf16Of(event->commitString()), TextModel::Undo::Typing);
    event->accept();
}

QVariant QtTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImCursorRectangle:
        // caretRect is relative to the viewport, while the query is answered in the coordinates of
        // the whole widget.
        return caretRect(model_.caret()).translated(viewport()->pos());
    case Qt::ImEnabled:
        return !readOnly_;
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// The press places the caret (or extends the selection with Shift) and holds the mouse until
// the button is released.
void QtTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        pasteSelectionAt(event->position().toPoint());
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    moveCaret(positionAt(event->position().toPoint()),
              (event->modifiers() & Qt::ShiftModifier) != 0);
    dragging_ = true;
    lastMouse_ = event->position().toPoint();
    dragTimer_.start(kDragTickMs, this);
}

void QtTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const auto [first, last] = model_.wordAt(positionAt(event->position().toPoint()));
    // The anchor is the word's start, so after a double click on 4 to 9, dragging on to 15 selects
    // 4 to 15. Qt sends this event in place of the second press, so the drag has to be started
    // here too.
    select(first, last);
    dragging_ = true;
    lastMouse_ = event->position().toPoint();
    dragTimer_.start(kDragTickMs, this);
}

// Past the top or bottom edge the caret's line lies off screen, so following it scrolls.
void QtTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    lastMouse_ = event->position().toPoint();
    const std::size_t pos = positionAt(lastMouse_);
    // Movement within one character position would otherwise restart the blinking and repeat the
    // announcement.
    if (pos != model_.caret())
        moveCaret(pos, true);
}

// What the press and the drag selected is offered once the button is up.
void QtTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        dragTimer_.stop();
        offerSelection();
    }
}

// The choice runs the view's own operations, as the keys would.
void QtTextView::contextMenuEvent(QContextMenuEvent* event) {
    if (!hasFocus())
        setFocus(Qt::PopupFocusReason);
    const bool editable = !readOnly_;
    const bool selection = model_.hasSelection();
    // exec() returns only when the menu closes, so the menu can live on the stack. The enabled
    // states are set once, before it opens.
    QMenu menu(this);
    menu.addAction(tr("&Undo"), this, [this] { undo(); })->setEnabled(editable && model_.canUndo());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, [this] { cut(); })->setEnabled(editable && selection);
    menu.addAction(tr("&Copy"), this, [this] { copy(); })->setEnabled(selection);
    menu.addAction(tr("&Paste"), this, [this] { paste(); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, [this] { clear(); })->setEnabled(editable && selection);
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, [this] { selectAll(); })
        ->setEnabled(model_.size() > 0 && !model_.selectsAll());
    QPoint at = event->globalPos();
    // The menu key opens it below the caret instead of at the mouse pointer.
    if (event->reason() == QContextMenuEvent::Keyboard)
        at = viewport()->mapToGlobal(caretRect(model_.caret()).bottomLeft());
    menu.exec(at);
}

void QtTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Runs when the widget already has the focus, which restartBlink checks before it starts the
    // timer.
    restartBlink();
    viewport()->update();
}

void QtTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The button's release may go elsewhere once the focus is lost, so the drag ends here as well.
    dragging_ = false;
    dragTimer_.stop();
    blinkTimer_.stop();
    viewport()->update();
}

} // namespace gui::qt
