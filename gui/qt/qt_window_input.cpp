// [x] Activate event  [x] user close -> Window::Close  [x] window-level KeyDown and MouseDown
// [x] Return presses the default button  [x] menu shortcuts recognised before key handlers
#include "qt_window.h"

#include "gui/dispatch.h"
#include "gui/window.h"
#include "qt_key_text.h"
#include "qt_menu_bar.h"
#include "qt_window_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace gui::qt {

bool QtWindow::Filter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.top_)
        return window_.filterTop(*event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return window_.forwardMouse(*static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

// Everything here may end with this window destroyed (a handler closed it): nothing of it is
// touched after a handler returns unless a guard says it is still there.
bool QtWindow::filterTop(QEvent& event) {
    switch (event.type()) {
    case QEvent::WindowActivate:
        if (!owner_.Closed()) {
            Window& owner = owner_;
            Dispatch([&] { owner.Event_Activate(); });
        }
        return false;
    case QEvent::Close:
        // The layer decides: it raises Close, hides the window and destroys it later.
        event.ignore();
        if (!owner_.Closed()) {
            Window& owner = owner_;
            Dispatch([&] { owner.Close(); });
        }
        return true;
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(event);
        if (IsModifierOnly(key) || isMenuShortcut(key) || IsStandardEditChord(key))
            return false;
        // The filter goes with this object (the widgets only later), so it tells whether a
        // handler that closed the window has destroyed this object meanwhile.
        const QPointer<QObject> alive = filter_.get();
        if (forwardKey(top_, key, KeyText(key)))
            return true;
        if (!alive)
            return true;
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        // Return that no control took presses the focused push button, else the default one.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused && focused->window() == top_ ? focused : defaultButton_;
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return forwardMouse(static_cast<QMouseEvent&>(event));
    default:
        return false;
    }
}

bool QtWindow::isMenuShortcut(const QKeyEvent& event) const {
    return menuBar_ && menuBar_->isShortcut(event);
}

// Keys are forwarded where they start: at the focused widget of this window, or at the window
// itself when nothing in it has the focus. Keys that a control ignored travel on to its
// parents; those are not forwarded a second time.
bool QtWindow::forwardKey(QObject* watched, QKeyEvent&, const std::string& keyText) {
    QWidget* origin = QApplication::focusWidget();
    if (!origin || origin->window() != top_)
        origin = top_;
    if (watched != origin || owner_.Closed() || !owner_.IsEventImplemented("KeyDown"))
        return false;
    bool claimed = false;
    Window& owner = owner_;
    Dispatch([&] { claimed = owner.Event_KeyDown(keyText); });
    return claimed;
}

// A press that a control ignored travels on to its parents as a copy with the same time stamp
// and screen position; only the first one counts.
bool QtWindow::forwardMouse(QMouseEvent& event) {
    const PressMark mark{static_cast<int>(event.type()), event.timestamp(), event.globalPosition()};
    if (mark.type == lastMouse_.type && mark.timestamp == lastMouse_.timestamp &&
        mark.global == lastMouse_.global)
        return false;
    lastMouse_ = mark;
    if (owner_.Closed() || !owner_.IsEventImplemented("MouseDown"))
        return false;
    const QPoint at = content_->mapFromGlobal(event.globalPosition()).toPoint();
    bool claimed = false;
    Window& owner = owner_;
    Dispatch([&] { claimed = owner.Event_MouseDown(at.x(), at.y()); });
    return claimed;
}

} // namespace gui::qt
