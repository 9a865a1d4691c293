// [x] multi-line, no length limit, user-editable  [x] vertical scroll bar, lines wrap, no
// horizontal bar  [x] Tab moves the focus  [x] selection hidden while unfocused
// [x] "\r\n" in and out  [x] fast appends: buffered, handed over in steps of whole lines
// between frames  [x] the view follows new text while the caret is at the end
#include "gui/line_breaks.h"
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace gui::qt {

namespace {
// One step hands over pieces of about this many characters until its time is used up; the
// toolkit lays out ~250,000 short lines a second, so a step stays well inside a frame.
constexpr std::size_t kPieceChars = 16 * 1024;
constexpr qint64 kStepBudgetMs = 20;

// The text areas with appended text waiting for the widget.
std::vector<QtTextArea*>& Waiting() {
    static std::vector<QtTextArea*> areas;
    return areas;
}
} // namespace

QtTextArea::QtTextArea(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QPlainTextEdit(window.parentFor(settings)), settings),
      edit_(static_cast<QPlainTextEdit*>(widget())), stepTimer_(std::make_unique<QTimer>()) {
    edit_->setTabChangesFocus(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (settings.align != Align::Default) {
        QTextOption option = edit_->document()->defaultTextOption();
        option.setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft));
        edit_->document()->setDefaultTextOption(option);
    }
    ApplyColors(edit_, settings, QPalette::Text, QPalette::Base, false);
    // The selection shows only while the area has the focus.
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Text));
    edit_->setPalette(palette);
    // A zero timer fires once the loop has handled what is waiting (input, paint), so steps
    // alternate with frames.
    stepTimer_->setSingleShot(true);
    stepTimer_->setInterval(0);
    QObject::connect(stepTimer_.get(), &QTimer::timeout, [this] { flushStep(); });
    setText(settings.text);
    watch(edit_->viewport());
}

QtTextArea::~QtTextArea() {
    std::erase(Waiting(), this);
}

// The widget's text and what still waits for it, together: exact after any number of appends.
std::string QtTextArea::text() const {
    std::string text = QtToLayerLines(edit_->document()->toRawText());
    text.append(pending_, pendingStart_);
    return text;
}

void QtTextArea::selectAll() {
    flush();
    edit_->selectAll();
}

std::size_t QtTextArea::insertionPoint() const {
    return static_cast<std::size_t>(edit_->textCursor().selectionStart());
}

void QtTextArea::setText(std::string_view text) {
    pending_.clear();
    pendingStart_ = 0;
    stepTimer_->stop();
    std::erase(Waiting(), this);
    edit_->setPlainText(LayerToQtLines(text));
}

// Appending only grows a buffer, so each line costs O(its length), never O(the whole text).
void QtTextArea::appendText(std::string_view text) {
    if (text.empty())
        return;
    const bool afterReturn = pendingSize() > 0 && pending_.back() == '\r';
    if (pendingSize() == 0)
        Waiting().push_back(this);
    pending_ += ToControlLines(text, "\r\n", afterReturn);
    schedule();
}

// A lone "\r" left waiting is no work: the timer would only spin on it.
void QtTextArea::schedule() {
    const bool loneReturn = pendingSize() == 1 && pending_.back() == '\r';
    if (pendingSize() > 0 && !loneReturn && !stepTimer_->isActive())
        stepTimer_->start();
}

// A "\r" at the very end waits for the "\n" that may follow, so that a line break split across
// two appends stays one break.
void QtTextArea::flush() {
    std::size_t end = pending_.size();
    if (end > pendingStart_ && pending_.back() == '\r')
        --end;
    if (end > pendingStart_)
        insertUpTo(end);
}

// Pieces end after a line break, so a step never splits a line (nor a character).
void QtTextArea::flushStep() {
    QElapsedTimer clock;
    clock.start();
    while (pendingSize() > 0 && clock.elapsed() < kStepBudgetMs) {
        const std::size_t want = pendingStart_ + kPieceChars;
        if (want >= pending_.size()) {
            flush();
            break;
        }
        std::size_t cut = pending_.rfind('\n', want);
        if (cut == std::string::npos || cut < pendingStart_)
            cut = pending_.find('\n', want);
        if (cut == std::string::npos) {
            flush();
            break;
        }
        insertUpTo(cut + 1);
    }
    schedule();
}

// Program appends are no user edits: they are not undoable, and like setText they end the
// area's undo history. A caret at the end stays there and is kept in view, so the user
// watches a long list grow.
void QtTextArea::insertUpTo(std::size_t end) {
    const QString piece =
        LayerToQtLines(std::string_view(pending_).substr(pendingStart_, end - pendingStart_));
    pendingStart_ = end;
    if (pendingStart_ == pending_.size()) {
        pending_.clear();
        pendingStart_ = 0;
        std::erase(Waiting(), this);
    }
    QTextDocument* document = edit_->document();
    const QTextCursor caret = edit_->textCursor();
    const bool follow = !caret.hasSelection() && caret.atEnd();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
    document->setUndoRedoEnabled(true);
    if (follow) {
        QTextCursor atEnd(document);
        atEnd.movePosition(QTextCursor::End);
        edit_->setTextCursor(atEnd);
    }
}

void QtTextArea::FlushAll() {
    const std::vector<QtTextArea*> areas = Waiting();
    for (QtTextArea* area : areas)
        area->flush();
}

// Whatever the user does with the area works on the whole text. What it shows may lag a few
// frames behind a long run.
bool QtTextArea::filter(QObject* watched, QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        flush();
        break;
    default:
        break;
    }
    return QtControl::filter(watched, event);
}

} // namespace gui::qt
