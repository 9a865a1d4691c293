// Win32 backend: the message loop steps shared by the event loop, yield points and the driver.

#include "win32_message_loop.h"

#include "win32_window.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gui::win32 {

namespace {
std::vector<DeferredUpdate*>& Deferred() {
    static std::vector<DeferredUpdate*> list;
    return list;
}
} // namespace

void ScheduleFlush(DeferredUpdate& update) {
    auto& list = Deferred();
    if (std::find(list.begin(), list.end(), &update) == list.end())
        list.push_back(&update);
}

void CancelFlush(DeferredUpdate& update) {
    std::erase(Deferred(), &update);
}

// A flush can schedule nothing new, but work on a copy so the list may change meanwhile.
void FlushDeferredUpdates() {
    if (Deferred().empty())
        return;
    const std::vector<DeferredUpdate*> due = std::exchange(Deferred(), {});
    for (DeferredUpdate* update : due)
        update->flush();
}

void ProcessMessage(MSG& msg) {
    if (Win32Window::PreTranslate(msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

bool PumpPending() {
    FlushDeferredUpdates();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        FlushDeferredUpdates();
        ProcessMessage(msg);
    }
    return true;
}

} // namespace gui::win32
