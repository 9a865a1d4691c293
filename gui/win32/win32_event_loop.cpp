// Win32 backend: the event loop, quitting, posted tasks and the cooperative yield point.
// [x] GetMessage loop  [x] exit code through WM_QUIT  [x] post(task)
// [x] cheap yield point: pumps on pending input or once per 15 ms frame

#include "gui/dispatch.h"

#include "win32_backend.h"
#include "win32_message_loop.h"
#include "win32_task_window.h"

namespace gui::win32 {

namespace {
constexpr ULONGLONG kFrameMs = 15;
// Asking the system whether input waits costs a round trip (notably under wine), so a yield
// point asks at most this often; a frame is due every kFrameMs anyway.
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

void Win32Backend::yieldPoint() {
    const ULONGLONG now = NowMs();
    bool due = now - lastPumpMs_ >= kFrameMs;
    if (!due && now - lastInputCheckMs_ >= kInputCheckMs) {
        lastInputCheckMs_ = now;
        const DWORD waiting = LOWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE));
        due = waiting != 0;
    }
    if (!due)
        return;
    // The frame is counted from the end of the pump: a pump that takes longer than a frame must
    // still leave the run time to go on between pumps.
    PumpPending();
    lastPumpMs_ = NowMs();
    lastInputCheckMs_ = lastPumpMs_;
}

} // namespace gui::win32
