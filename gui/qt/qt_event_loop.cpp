// Qt backend: the event loop, quitting, posted tasks and the pump that a long run's yield point
// asks for.
#include "qt_backend.h"

#include "gui/application.h"
#include "gui/dispatch.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

namespace gui::qt {

int QtBackend::runEventLoop(const std::function<void()>& lateStartup) {
    if (Quitting())
        return 0; // the layer gives its own exit code
    QTimer::singleShot(0, qApp, [&lateStartup] { Dispatch([&] { lateStartup(); }); });
    inExec_ = true;
    const int code = QApplication::exec();
    inExec_ = false;
    // The windows closed on the way out were handed to deleteLater inside the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

// QCoreApplication::exit ends exec() once control is back in it, also from a nested handler.
// Outside exec() (a test process driving the windows) it would instead make every later modal
// loop return at once, so it is left out there.
void QtBackend::exitEventLoop(int exitCode) {
    if (inExec_)
        QCoreApplication::exit(exitCode);
}

// Qt has no cheap way to tell whether input waits: the layer's frames alone decide.
bool QtBackend::inputWaiting() {
    return false;
}

void QtBackend::pumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        qApp, [task = std::move(task)] { Dispatch([&] { task(); }); }, Qt::QueuedConnection);
}

} // namespace gui::qt
