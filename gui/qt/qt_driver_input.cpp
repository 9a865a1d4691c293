// Qt backend: the test driver's user input as QTest events: clicks, typed characters, special
// keys and chords, presses anywhere in a window, the pointer entering and leaving.
#include "gui/testing/driver.h"

#include "gui/control.h"

#include "qt_driver_access.h"
#include "qt_key_text.h"
#include "qt_text.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <string>

namespace gui::testing {

using qt::driver::NativeOf;
using qt::driver::WidgetOf;

namespace {

// Keys go where the user's keys would: the control is given the focus first, as a click into
// it would, when it can take the focus.
QWidget* FocusTarget(Control& control) {
    QWidget* widget = WidgetOf(control);
    if (widget->focusPolicy() != Qt::NoFocus && widget->window()->focusWidget() != widget)
        widget->setFocus(Qt::MouseFocusReason);
    return widget;
}

struct KeyStroke {
    Qt::Key key;
    QString text;
};

// The key code and text a keyboard gives for a character; codes of letters are upper case.
KeyStroke StrokeFor(char32_t ch) {
    switch (ch) {
    case U'\b':
        return {Qt::Key_Backspace, QStringLiteral("\x08")};
    case U'\t':
        return {Qt::Key_Tab, QStringLiteral("\t")};
    case U'\r':
    case U'\n':
        return {Qt::Key_Return, QStringLiteral("\r")};
    case 0x1b:
        return {Qt::Key_Escape, QStringLiteral("\x1b")};
    case 0x7f:
        return {Qt::Key_Delete, QStringLiteral("\x7f")};
    default:
        break;
    }
    const QString text = QString::fromUcs4(&ch, 1);
    // Other control characters have no key of their own (QTest's table asserts on them); they
    // arrive as text alone, as from an input method.
    if (ch < 0x20)
        return {Qt::Key_unknown, text};
    if (ch < 0x80)
        return {QTest::asciiToKey(static_cast<char>(ch)), text};
    if (ch <= 0xffff)
        return {Qt::Key(QChar::toUpper(ch)), text};
    return {Qt::Key_unknown, text};
}

// The key's code from the backend's key table; its text the control character it sends, as
// the layer's key text gives it ("\x1f" stands for none).
KeyStroke StrokeFor(SpecialKey key) {
    const std::optional<Qt::Key> code = qt::QtKeyOf(key);
    if (!code)
        throw std::invalid_argument("not a key without a character");
    const std::string text = KeyTextOf(KeyPress{.key = key});
    return {*code, text == "\x1f" ? QString() : QString::fromLatin1(text.data(), 1)};
}

void Stroke(QWidget* target, const KeyStroke& stroke, Qt::KeyboardModifiers modifiers = {}) {
    QTest::sendKeyEvent(QTest::Click, target, stroke.key, stroke.text, modifiers);
}

} // namespace

void Click(Control& control) {
    QWidget* widget = WidgetOf(control);
    QPoint at(widget->width() / 2, widget->height() / 2);
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        at = radio->style()
                 ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio)
                 .center();
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void TypeChar(Control& control, char32_t ch) {
    Stroke(FocusTarget(control), StrokeFor(ch));
}

void TypeText(Control& control, std::string_view utf8) {
    for (char32_t ch : qt::ToQString(utf8).toUcs4())
        TypeChar(control, ch);
}

void PressKey(Control& control, SpecialKey key) {
    Stroke(FocusTarget(control), StrokeFor(key));
}

// A chord such as "Ctrl+V" or "Shift+Insert", as the keyboard sends it: named as the layer reads
// shortcuts (ParseShortcut), a character by its key's code.
void PressShortcut(Window& window, Control* focus, std::string_view shortcut) {
    const std::optional<KeyPress> press = ParseShortcut(shortcut);
    if (!press)
        throw std::invalid_argument("not a shortcut: " + std::string(shortcut));
    const std::optional<Qt::Key> code = press->key == Key::Character
                                            ? std::optional(StrokeFor(press->character).key)
                                            : qt::QtKeyOf(press->key);
    if (!code || *code == Qt::Key_unknown)
        throw std::invalid_argument("no key for the shortcut " + std::string(shortcut));
    Qt::KeyboardModifiers modifiers;
    if (press->shift)
        modifiers |= Qt::ShiftModifier;
    if (press->ctrl)
        modifiers |= Qt::ControlModifier;
    if (press->alt)
        modifiers |= Qt::AltModifier;
    QWidget* top = NativeOf(window).top();
    QWidget* target = focus ? FocusTarget(*focus) : top->focusWidget();
    if (!target)
        target = top;
    QTest::keyClick(target, *code, modifiers);
}

void KeyInWindow(Window& window, char32_t ch) {
    QWidget* top = NativeOf(window).top();
    if (QWidget* focused = top->focusWidget())
        focused->clearFocus();
    Stroke(top, StrokeFor(ch));
}

// The press goes to the widget under the point, as the pointer's would.
void MouseDownInWindow(Window& window, int x, int y) {
    QWidget* content = NativeOf(window).content();
    const QPoint at(x, y);
    QWidget* target = content->childAt(at);
    if (!target)
        target = content;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, at));
}

// As a drag across the whole text would: Ctrl+A is a key like any other to the program's key
// handlers, which may refuse it.
void SelectAll(Control& control) {
    FocusTarget(control);
    control.Native().selectAll();
}

void PointerEnter(Control& control) {
    QWidget* widget = WidgetOf(control);
    const QPointF local = QRectF(widget->rect()).center();
    QEnterEvent event(local, widget->window()->mapFromGlobal(widget->mapToGlobal(local)),
                      widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

void PointerLeave(Control& control) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(WidgetOf(control), &event);
}

} // namespace gui::testing
