// [x] Activate event  [x] user close -> Window::Close  [x] keys with no control focused to the
// layer  [x] window-level MouseDown
#include "qt_window.h"

#include "gui/dispatch.h"
#include "gui/keys.h"
#include "gui/window.h"
#include "qt_key_text.h"
#include "qt_window_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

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
