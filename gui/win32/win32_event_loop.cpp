// Win32 backend: the event loop, quitting, posted tasks, and what a long run's yield point asks
// of the system (whether input waits, and a pump).

#include "gui/dispatch.h"

#include "win32_backend.h"
#include "win32_message_loop.h"
#include "win32_task_window.h"

namespace gui::win32 {

namespace {
// Asking the system whether input waits costs a round trip (notably under wine), so it is asked
// at most this often; between two asks the answer is no, and the layer's frames go on.
constexpr ULONGLONG kInputCheckMs = 2;
} // namespace

ULONGLONG NowMs() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<ULONGLONG>(now.QuadPart / (frequency / 1000));
}

int Win32Backend::runEventLoop(const std::function<void()>& lateStartup) {
    if (lateStartup)
        gui::Dispatch([&] { lateStartup(); });
    MSG msg;
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            return 1;
        FlushDeferredUpdates();
        ProcessMessage(msg);
    }
}

void Win32Backend::exitEventLoop(int exitCode) {
    ::PostQuitMessage(exitCode);
}

void Win32Backend::post(std::function<void()> task) {
    TaskWindow::Get().post(std::move(task));
}

bool Win32Backend::inputWaiting() {
    const ULONGLONG now = NowMs();
    if (now - lastInputCheckMs_ < kInputCheckMs)
        return false;
    lastInputCheckMs_ = now;
    return LOWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0;
}

void Win32Backend::pumpEvents() {
    PumpPending();
    lastInputCheckMs_ = NowMs();
}

} // namespace gui::win32
