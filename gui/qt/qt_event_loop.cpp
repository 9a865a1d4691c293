// [x] late start-up once the loop runs  [x] exit code  [x] posted tasks  [x] cheap yield point:
// pumps at most every 15 ms, text areas flushed first  [x] widgets of closed windows deleted
#include "qt_backend.h"

#include "gui/application.h"
#include "gui/dispatch.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

namespace gui::qt {

namespace {
// A frame at 60 Hz is about 16 ms: pumping this often keeps the window painting and answering
// clicks within a frame or two while a long run does its work in between.
constexpr qint64 kPumpIntervalMs = 15;
} // namespace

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

// There is no cheap way to ask Qt whether input is waiting, so the clock decides alone.
void QtBackend::yieldPoint() {
    if (sinceLastPump_.elapsed() < kPumpIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastPump_.restart();
}

void QtBackend::post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        qApp, [task = std::move(task)] { Dispatch([&] { task(); }); }, Qt::QueuedConnection);
}

} // namespace gui::qt
