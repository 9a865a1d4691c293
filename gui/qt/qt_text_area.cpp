// Qt backend: the multi-line text area control, shown by the view of its own (qt_text_view.cpp).
#include "qt_controls.h"
#include "qt_text_view.h"
#include "qt_window.h"

#include <QEvent>
#include <QTimer>

namespace gui::qt {

QtTextArea::QtTextArea(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new QtTextView(window.parentFor(settings)), settings),
      view_(static_cast<QtTextView*>(widget())), showTimer_(std::make_unique<QTimer>()) {
    if (settings.align != Align::Default)
        view_->setAlignment(HorizontalAlignment(settings.align, Qt::AlignLeft));
    ApplyColors(view_, settings, QPalette::Text, QPalette::Base, false);
    // A zero timer fires once the loop has handled what is waiting (input, paint): appends are
    // shown once a pass, however many came since the last.
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(0);
    QObject::connect(showTimer_.get(), &QTimer::timeout, context(), [this] { flush(); });
    setText(settings.text);
    watch(view_->viewport());
}

QtTextArea::~QtTextArea() = default;

// The model holds the text on screen and what still waits to be shown: exact after any number
// of appends.
std::string QtTextArea::text() const {
    return view_->model().wholeTextUtf8();
}

void QtTextArea::selectAll() {
    flush();
    view_->selectAll();
}

std::size_t QtTextArea::insertionPoint() const {
    return view_->model().selStart();
}

void QtTextArea::setText(std::string_view text) {
    showTimer_->stop();
    view_->model().setTextUtf8(text);
    view_->textReplaced();
}

// Appending only grows the model's waiting text, so each line costs O(its length), never
// O(the whole text).
void QtTextArea::appendText(std::string_view text) {
    if (text.empty())
        return;
    view_->model().appendUtf8(text);
    if (!showTimer_->isActive())
        showTimer_->start();
}

void QtTextArea::flush() {
    TextModel& model = view_->model();
    const std::size_t from = model.size();
    const std::size_t caret = model.caret();
    if (model.showAppended())
        view_->appendedShown(from, model.caret() != caret);
}

// Whatever the user does with the area works on the whole text.
bool QtTextArea::filter(QObject* watched, QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::ContextMenu:
        flush();
        break;
    default:
        break;
    }
    return QtControl::filter(watched, event);
}

} // namespace gui::qt
