// Qt backend: what the output area view tells screen readers, through the toolkit's accessible
// text interface, and the edits they make in it, through its editable-text interface.
#include "qt_text_view.h"

#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>

namespace gui::qt {

namespace {

class TextViewAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
  public:
    explicit TextViewAccessible(QtTextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    // A read-only view offers no editing, as it says in its state.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !view()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.editable = !view()->isReadOnly();
        s.readOnly = view()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return range(0, model().size());
        return QAccessibleWidget::text(t);
    }

    // The text interface, in the model's UTF-16 positions.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && model().hasSelection()) {
            *start = static_cast<int>(model().selStart());
            *end = static_cast<int>(model().selEnd());
        }
    }
    int selectionCount() const override { return model().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            view()->select(model().caret(), model().caret());
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            view()->select(Clamp(start), Clamp(end));
    }
    int cursorPosition() const override { return static_cast<int>(model().caret()); }
    void setCursorPosition(int position) override {
        view()->select(Clamp(position), Clamp(position));
    }
    QString text(int start, int end) const override {
        const std::size_t from = Clamp(start);
        return range(from, std::max(from, Clamp(end)));
    }
    int characterCount() const override { return static_cast<int>(model().size()); }

    // Lines come from the model's index; the text around them is never copied whole.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (type == QAccessible::LineBoundary)
            return lineAround(Clamp(offset), start, end);
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (type == QAccessible::LineBoundary) {
            const std::size_t line = model().lineOf(Clamp(offset));
            if (line == 0) {
                *start = *end = -1;
                return {};
            }
            return lineAround(model().lineStart(line - 1), start, end);
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (type == QAccessible::LineBoundary) {
            const std::size_t line = model().lineOf(Clamp(offset));
            if (line + 1 >= model().lineCount()) {
                *start = *end = -1;
                return {};
            }
            return lineAround(model().lineStart(line + 1), start, end);
        }
        return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    }

    QRect characterRect(int offset) const override {
        const std::size_t pos = Clamp(offset);
        QRect r = view()->caretRect(pos);
        const std::size_t next = model().nextStop(pos);
        if (next > pos && model().lineOf(next) == model().lineOf(pos))
            r.setRight(view()->caretRect(next).left() - 1);
        const QPoint origin = view()->viewport()->mapToGlobal(QPoint(0, 0));
        return r.translated(origin);
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(local))
            return -1;
        return static_cast<int>(view()->positionAt(local));
    }
    void scrollToSubstring(int startIndex, int) override {
        view()->showPosition(Clamp(startIndex));
    }
    // Edits by an assistive technology (a screen reader, dictation, an on-screen keyboard) are
    // the user's own: each can be undone, and the text's line breaks are the view's.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const std::size_t from = Clamp(std::min(startOffset, endOffset));
        const std::size_t to = Clamp(std::max(startOffset, endOffset));
        view()->replaceByAssistant(from, to,
                                   {reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size())});
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        return {};
    }

  private:
    QtTextView* view() const { return static_cast<QtTextView*>(widget()); }
    const TextModel& model() const { return view()->model(); }
    std::size_t Clamp(int pos) const {
        return std::min(static_cast<std::size_t>(std::max(0, pos)), model().size());
    }
    QString range(std::size_t from, std::size_t to) const {
        const std::u16string_view text =
            std::u16string_view(model().text()).substr(from, to - from);
        return QString(reinterpret_cast<const QChar*>(text.data()),
                       static_cast<qsizetype>(text.size()));
    }
    // The line with its break, as the toolkit's own text widgets report a line.
    QString lineAround(std::size_t pos, int* start, int* end) const {
        const std::size_t line = model().lineOf(pos);
        const std::size_t from = model().lineStart(line);
        const std::size_t to =
            line + 1 < model().lineCount() ? model().lineStart(line + 1) : model().size();
        *start = static_cast<int>(from);
        *end = static_cast<int>(to);
        return range(from, to);
    }
};

// Asked once per class of the object's ancestry: the view is a scroll area to the toolkit's
// meta-objects, and the toolkit's own answer for one would know nothing of its text.
QAccessibleInterface* TextViewFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    if (auto* view = dynamic_cast<QtTextView*>(object))
        return new TextViewAccessible(view);
    return nullptr;
}

} // namespace

// The part that changed: what the two texts do not share at their start and at their end.
void QtTextView::announceEdit(std::u16string_view before) {
    const std::u16string_view after = model_.text();
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const auto asQString = [](std::u16string_view text) {
        return QString(reinterpret_cast<const QChar*>(text.data()),
                       static_cast<qsizetype>(text.size()));
    };
    const QString removed = asQString(before.substr(head, before.size() - head - tail));
    const QString inserted = asQString(after.substr(head, after.size() - head - tail));
    const int at = static_cast<int>(head);
    if (removed.isEmpty() && inserted.isEmpty())
        return;
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, at, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, at, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, at, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void QtTextView::announceInsert(std::size_t from, std::size_t length) {
    if (!QAccessible::isActive() || length == 0)
        return;
    const std::u16string_view text = std::u16string_view(model_.text()).substr(from, length);
    QAccessibleTextInsertEvent event(
        this, static_cast<int>(from),
        QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
    QAccessible::updateAccessibility(&event);
}

void QtTextView::announceCaret() {
    if (!QAccessible::isActive())
        return;
    if (model_.hasSelection()) {
        QAccessibleTextSelectionEvent selected(this, static_cast<int>(model_.selStart()),
                                               static_cast<int>(model_.selEnd()));
        selected.setCursorPosition(static_cast<int>(model_.caret()));
        QAccessible::updateAccessibility(&selected);
        return;
    }
    QAccessibleTextCursorEvent moved(this, static_cast<int>(model_.caret()));
    QAccessible::updateAccessibility(&moved);
}

void InstallTextViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&TextViewFactory);
        return true;
    }();
    (void)installed;
}

} // namespace gui::qt
