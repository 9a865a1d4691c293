#pragma once

#include "gui/text_model.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <optional>
#include <string>

class QTextLayout;

namespace gui::qt {

// The output area's view: paints the lines on screen of the layer's text model and turns the
// user's keys, mouse, context menu and clipboard into calls of it. The model decides what the
// text is, where the caret stops and which line is on top; this widget only measures and draws.
class QtTextView final : public QAbstractScrollArea {
  public:
    explicit QtTextView(QWidget* parent);

    TextModel& model() { return model_; }
    const TextModel& model() const { return model_; }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    void setAlignment(Qt::Alignment alignment);

    // After the model changed by another hand: the scroll bar, the lines on screen and screen
    // readers are brought up to date. A caret that moved is shown; otherwise the lines stay.
    void textReplaced();
    void appendedShown(std::size_t from, bool caretMoved);

    // The editing operations, as the menu and the keys ask for them.
    void copy() const;
    void cut();
    void paste();
    void clear();
    void undo();
    void selectAll();
    void select(std::size_t anchor, std::size_t caret);
    // An edit asked for by an assistive technology, as the user's own over [from, to).
    void replaceByAssistant(std::size_t from, std::size_t to, std::u16string_view with);

    // Where a position is drawn, in viewport coordinates: the caret's rectangle.
    QRect caretRect(std::size_t pos) const;
    std::size_t positionAt(QPoint viewportPoint) const;
    // Scrolls so that the position's line is on screen.
    void showPosition(std::size_t pos);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    // Layout and scrolling (qt_text_view.cpp).
    int lineHeight() const;
    QRect textRect() const;
    void fitPage();
    void updateScrollBar();
    void scrollToCaret();
    // A line laid out in one row, tabs expanded, relative to the line's left edge.
    void layOut(QTextLayout& layout, std::size_t line) const;
    int lineLeft(qreal width) const;
    std::size_t positionInLine(std::size_t line, int x) const;
    int xOf(std::size_t pos) const;

    // Editing (qt_text_view_input.cpp).
    void replaceByUser(std::u16string_view with, TextModel::Undo undo);
    // The text before an edit, kept only while a screen reader listens.
    std::optional<std::u16string> textBeforeEdit() const;
    void afterEdit(const std::optional<std::u16string>& before);
    void moveCaret(std::size_t to, bool extend, bool keepGoalX = false);
    bool editKey(QKeyEvent& event);
    bool moveKey(QKeyEvent& event);
    void restartBlink();
    // The primary selection of X11 and Wayland, where the platform has one.
    void offerSelection() const;
    void pasteSelectionAt(QPoint viewportPoint);

    // What screen readers are told (qt_text_view_accessible.cpp).
    void announceEdit(std::u16string_view before);
    void announceInsert(std::size_t from, std::size_t length);
    void announceCaret();

    TextModel model_;
    bool readOnly_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int xOffset_ = 0; // how far the text is scrolled to the left, in pixels
    int goalX_ = -1;  // the x that Up and Down keep to, -1 when none
    bool dragging_ = false;
    QPoint lastMouse_;
    QBasicTimer dragTimer_;
    QBasicTimer blinkTimer_;
    bool caretShown_ = true;
    bool settingBar_ = false; // the bar is being set to the model's line, not moved by the user
};

// Lets screen readers read a QtTextView as editable text (once per process).
void InstallTextViewAccessibility();

} // namespace gui::qt
