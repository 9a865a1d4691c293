// Qt backend: the output area's view of its own on the layer's text model: layout and painting
// of the lines on screen, scrolling.
// Not yet: bidirectional text beyond what the toolkit's line layout does on its own.
#include "qt_text_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace gui::qt {

namespace {
constexpr int kTabStopChars = 8;
constexpr int kMargin = 2;

QString LineString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
bool OverridesShortcut(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::KeypadModifier) {
        if (key.key() < Qt::Key_Escape)
            return true;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            return false;
        }
    }
    return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) ||
           key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Undo) ||
           key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::MoveToNextWord) ||
           key.matches(QKeySequence::MoveToPreviousWord) ||
           key.matches(QKeySequence::SelectNextWord) ||
           key.matches(QKeySequence::SelectPreviousWord) ||
           key.matches(QKeySequence::MoveToStartOfDocument) ||
           key.matches(QKeySequence::MoveToEndOfDocument) ||
           key.matches(QKeySequence::SelectStartOfDocument) ||
           key.matches(QKeySequence::SelectEndOfDocument);
}
} // namespace

QtTextView::QtTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    InstallTextViewAccessibility();
}

void QtTextView::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    viewport()->update();
}

void QtTextView::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    viewport()->update();
}

int QtTextView::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

QRect QtTextView::textRect() const {
    return viewport()->rect().adjusted(kMargin, 1, -kMargin, 0);
}

void QtTextView::fitPage() {
    model_.setPageLines(static_cast<std::size_t>(std::max(1, textRect().height() / lineHeight())));
}

// The bar counts lines: its page is the rows on screen, its value the line on top.
void QtTextView::updateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    settingBar_ = true;
    const auto page = static_cast<int>(model_.pageLines());
    const auto last = static_cast<int>(std::min<std::size_t>(model_.maxTopLine(), INT_MAX));
    if (bar->maximum() != last)
        bar->setRange(0, last);
    if (bar->pageStep() != page)
        bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setValue(static_cast<int>(model_.topLine()));
    settingBar_ = false;
}

// The user moved the bar (or the wheel did): the model's line on top follows it.
void QtTextView::scrollContentsBy(int, int) {
    if (settingBar_)
        return;
    model_.scrollTo(static_cast<std::size_t>(std::max(0, verticalScrollBar()->value())));
    viewport()->update();
}

void QtTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    fitPage();
    updateScrollBar();
}

// The keys the view uses are its own, not the shortcuts of a menu (the layer still sees them
// first, at the key press), as with every other text control.
bool QtTextView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (OverridesShortcut(*key)) {
            key->accept();
            return true;
        }
    }
    if (event->type() == QEvent::FontChange) {
        fitPage();
        updateScrollBar();
        viewport()->update();
    }
    return QAbstractScrollArea::event(event);
}

void QtTextView::layOut(QTextLayout& layout, std::size_t line) const {
    layout.setText(LineString(model_.lineText(line)));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(kTabStopChars * fontMetrics().averageCharWidth());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine row = layout.createLine();
    if (row.isValid())
        row.setPosition(QPointF(0, 0));
    layout.endLayout();
}

// Lines narrower than the text rectangle keep to its left, centre or right.
int QtTextView::lineLeft(qreal width) const {
    const QRect r = textRect();
    int offset = 0;
    const int w = static_cast<int>(std::ceil(width));
    if (w < r.width()) {
        if (alignment_ & Qt::AlignRight)
            offset = r.width() - w;
        else if (alignment_ & Qt::AlignHCenter)
            offset = (r.width() - w) / 2;
    }
    return r.left() + offset - xOffset_;
}

int QtTextView::xOf(std::size_t pos) const {
    const std::size_t line = model_.lineOf(pos);
    QTextLayout layout;
    layOut(layout, line);
    const QTextLine row = layout.lineAt(0);
    const auto at = static_cast<int>(pos - model_.lineStart(line));
    return lineLeft(row.naturalTextWidth()) + static_cast<int>(row.cursorToX(at));
}

// The caret stop nearest to x; the toolkit keeps the halves of a surrogate pair together.
std::size_t QtTextView::positionInLine(std::size_t line, int x) const {
    QTextLayout layout;
    layOut(layout, line);
    const QTextLine row = layout.lineAt(0);
    const int left = lineLeft(row.naturalTextWidth());
    const int at = row.xToCursor(x - left, QTextLine::CursorBetweenCharacters);
    return model_.lineStart(line) + static_cast<std::size_t>(std::max(0, at));
}

std::size_t QtTextView::positionAt(QPoint point) const {
    const QRect r = textRect();
    const int dy = point.y() - r.top();
    const long row = dy >= 0 ? dy / lineHeight() : -1 - (-dy - 1) / lineHeight();
    const long line = std::clamp<long>(static_cast<long>(model_.topLine()) + row, 0,
                                       static_cast<long>(model_.lineCount()) - 1);
    return positionInLine(static_cast<std::size_t>(line), point.x());
}

QRect QtTextView::caretRect(std::size_t pos) const {
    const std::size_t line = model_.lineOf(pos);
    const long row = static_cast<long>(line) - static_cast<long>(model_.topLine());
    const int y = textRect().top() + static_cast<int>(row) * lineHeight();
    return QRect(xOf(pos), y, 1, lineHeight());
}

// Up and down as the model decides; sideways so that the caret has a third of the width
// around it.
void QtTextView::showPosition(std::size_t pos) {
    model_.scrollToLine(model_.lineOf(pos));
    const QRect r = textRect();
    const int x = xOf(pos) + xOffset_ - r.left(); // in the text
    if (x < xOffset_)
        xOffset_ = std::max(0, x - r.width() / 3);
    else if (x >= xOffset_ + r.width())
        xOffset_ = x - r.width() * 2 / 3;
    updateScrollBar();
    viewport()->update();
}

void QtTextView::scrollToCaret() {
    showPosition(model_.caret());
}

// Each line on screen is laid out and drawn once, its selected part highlighted.
void QtTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.fillRect(viewport()->rect(), pal.brush(QPalette::Base));
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect r = textRect();
    painter.setClipRect(r.adjusted(-kMargin, 0, kMargin, 0));
    const bool focused = hasFocus();
    const bool showSelection = focused && model_.hasSelection();
    const int height = lineHeight();
    const auto rows = static_cast<std::size_t>(r.height() / height + 1);
    for (std::size_t row = 0; row <= rows; ++row) {
        const std::size_t line = model_.topLine() + row;
        if (line >= model_.lineCount())
            break;
        QTextLayout layout;
        layOut(layout, line);
        const QTextLine textLine = layout.lineAt(0);
        const int left = lineLeft(textLine.naturalTextWidth());
        const int y = r.top() + static_cast<int>(row) * height;
        QList<QTextLayout::FormatRange> selections;
        if (showSelection) {
            const std::size_t start = model_.lineStart(line);
            const std::size_t end = model_.lineEnd(line);
            const std::size_t from = std::clamp(model_.selStart(), start, end);
            const std::size_t to = std::clamp(model_.selEnd(), start, end);
            if (from < to) {
                QTextLayout::FormatRange range;
                range.start = static_cast<int>(from - start);
                range.length = static_cast<int>(to - from);
                range.format.setBackground(pal.brush(QPalette::Active, QPalette::Highlight));
                range.format.setForeground(pal.brush(QPalette::Active, QPalette::HighlightedText));
                selections.append(range);
            }
        }
        layout.draw(&painter, QPointF(left, y), selections);
    }
    if (focused && caretShown_ && !readOnly_) {
        const QRect caret = caretRect(model_.caret());
        if (caret.bottom() >= r.top() && caret.top() <= r.bottom())
            painter.fillRect(caret, pal.color(QPalette::Text));
    }
}

} // namespace gui::qt
