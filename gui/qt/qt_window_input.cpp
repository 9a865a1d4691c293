// Qt backend: a window's input before its widgets see it: activation (raised before the click
// that activates the window), the user's close, keys with no control focused, mouse presses.
#include "qt_window.h"

#include "gui/dispatch.h"
#include "gui/keys.h"
#include "gui/mouse.h"
#include "gui/navigation.h"
#include "gui/window.h"
#include "qt_control.h"
#include "qt_key_text.h"
#include "qt_window_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace gui::qt {

bool QtWindow::Filter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.top_)
        return window_.filterTop(*event);
    if (window_.top_ && watched == window_.top_->windowHandle()) {
        window_.filterNativeWindow(*event);
        return false;
    }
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
        if (activation_.activated()) {
            focusOnActivation();
            raiseActivate();
        }
        return false;
    case QEvent::WindowDeactivate:
        activation_.deactivated();
        focusWhenLeft_ = focusedControl();
        left_ = true;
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
        // Keys that a control left travel on to here; only those pressed with no control
        // focused are the window's.
        if (top_->focusWidget())
            return false;
        auto& key = static_cast<QKeyEvent&>(event);
        return HandleKey(owner_, nullptr, KeyPressOf(key)) == KeyOutcome::Handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return forwardMouse(static_cast<QMouseEvent&>(event));
    default:
        return false;
    }
}

const Control* QtWindow::focusedControl() const {
    const QWidget* focus = top_->focusWidget();
    for (const auto& control : owner_.Controls()) {
        const QWidget* widget = static_cast<const QtControl&>(control->Native()).widget();
        if (focus && (focus == widget || widget->isAncestorOf(focus)))
            return control.get();
    }
    return nullptr;
}

// The layer decides whether the control that had the focus gets it back.
void QtWindow::focusOnActivation() {
    FocusOnActivation(owner_, left_ ? focusWhenLeft_ : focusedControl());
}

void QtWindow::raiseActivate() {
    if (owner_.Closed())
        return;
    Window& owner = owner_;
    Dispatch([&] { owner.Event_Activate(); });
}

// Without a window manager, a click on an inactive window is delivered before the toolkit
// hears that the window became active; the press reaches the native window before any widget
// (and before the widget under the pointer takes the focus), so the activation is raised
// here, first.
void QtWindow::filterNativeWindow(QEvent& event) {
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return;
    if (activation_.pressArrives(top_->isActiveWindow())) {
        focusOnActivation();
        raiseActivate();
    }
}

// A press that a control ignored travels on to its parents as a copy with the same time stamp
// and screen position; only the first one counts.
bool QtWindow::forwardMouse(QMouseEvent& event) {
    const PressMark mark{static_cast<int>(event.type()), event.timestamp(), event.globalPosition()};
    if (mark.type == lastMouse_.type && mark.timestamp == lastMouse_.timestamp &&
        mark.global == lastMouse_.global)
        return false;
    lastMouse_ = mark;
    const QPoint at = content_->mapFromGlobal(event.globalPosition()).toPoint();
    return HandleMouseDown(owner_, at.x(), at.y());
}

} // namespace gui::qt
