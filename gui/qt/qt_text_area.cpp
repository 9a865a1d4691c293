// [x] multi-line, no length limit, user-editable  [x] vertical scroll bar, lines wrap, no
// horizontal bar  [x] Tab moves the focus  [x] selection hidden while unfocused
// [x] "\r\n" in and out  [x] fast appends: buffered, flushed when the event loop runs
#include "qt_controls.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace gui::qt {

namespace {
// The text areas with appended text waiting for the widget.
std::vector<QtTextArea*>& Waiting() {
    static std::vector<QtTextArea*> areas;
    return areas;
}
} // namespace

QtTextArea::QtTextArea(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QPlainTextEdit(window.parentFor(settings)), settings,
                Focus::Takes),
      edit_(static_cast<QPlainTextEdit*>(widget())) {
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
    setText(settings.text);
    watch(edit_->viewport());
}

QtTextArea::~QtTextArea() {
    std::erase(Waiting(), this);
}

// The widget is brought up to date first, so the text is exact after any number of appends.
std::string QtTextArea::text() const {
    const_cast<QtTextArea*>(this)->flush();
    return QtToLayerLines(edit_->document()->toRawText()) + pending_;
}

void QtTextArea::setText(std::string_view text) {
    pending_.clear();
    std::erase(Waiting(), this);
    edit_->setPlainText(LayerToQtLines(text));
}

// Appending only grows a buffer; the widget takes the whole buffer in one insertion at the
// next yield point that pumps events, paint, user input, text(), or the posted flush below,
// whichever comes first. So each line costs O(its length), never O(the whole text).
void QtTextArea::appendText(std::string_view text) {
    if (text.empty())
        return;
    if (pending_.empty())
        Waiting().push_back(this);
    pending_ += text;
    if (!flushPosted_) {
        flushPosted_ = true;
        QMetaObject::invokeMethod(
            context(),
            [this] {
                flushPosted_ = false;
                flush();
            },
            Qt::QueuedConnection);
    }
}

// A "\r" at the very end waits for the "\n" that may follow, so that a line break split across
// two appends stays one break. Program appends are no user edits: they are not undoable, and
// like setText they end the area's undo history.
void QtTextArea::flush() {
    std::size_t ready = pending_.size();
    if (ready > 0 && pending_.back() == '\r')
        --ready;
    if (ready == 0)
        return;
    const QString chunk = LayerToQtLines(std::string_view(pending_).substr(0, ready));
    pending_.erase(0, ready);
    if (pending_.empty())
        std::erase(Waiting(), this);
    QTextDocument* document = edit_->document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(chunk);
    document->setUndoRedoEnabled(true);
}

void QtTextArea::FlushAll() {
    const std::vector<QtTextArea*> areas = Waiting();
    for (QtTextArea* area : areas)
        area->flush();
}

// Whatever the user does with the area, or sees of it, works on the whole text.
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
    case QEvent::Paint:
        flush();
        break;
    default:
        break;
    }
    return QtControl::filter(watched, event);
}

} // namespace gui::qt
