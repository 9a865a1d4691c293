// After a long run the program is idle: with the pointer resting on the button that started the
// run, the message loop is not woken again and again.

#include "gui/testing/driver.h"
#include "gui/yield.h"

#include "test_window.h"
#include "win32_control.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace win32_test {
namespace {

using namespace backend_test;

int wakeups = 0;

// The program's manifest, so that the window's controls are the themed ones the program shows
// (the test executable carries no manifest of its own).
class ProgramControls {
  public:
    ProgramControls() {
        std::wstring path = L"Z:";
        for (char c : std::string(VARDELUME_MANIFEST))
            path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
        ACTCTXW context{};
        context.cbSize = sizeof(context);
        context.lpSource = path.c_str();
        handle_ = ::CreateActCtxW(&context);
        if (handle_ != INVALID_HANDLE_VALUE)
            ::ActivateActCtx(handle_, &cookie_);
    }
    ~ProgramControls() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::DeactivateActCtx(0, cookie_);
            ::ReleaseActCtx(handle_);
        }
    }
    bool active() const { return handle_ != INVALID_HANDLE_VALUE; }
    ProgramControls(const ProgramControls&) = delete;
    ProgramControls& operator=(const ProgramControls&) = delete;

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    ULONG_PTR cookie_ = 0;
};

// Messages the loop takes from the queue, and messages sent to a window of the thread (the
// system's own pointer polling sends them).
LRESULT CALLBACK CountRetrieved(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && wp == PM_REMOVE)
        ++wakeups;
    return ::CallNextHookEx(nullptr, code, wp, lp);
}
LRESULT CALLBACK CountSent(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION)
        ++wakeups;
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

// The button has had its hover (its highlight): the pointer's tracking for it is down to noticing
// the leave.
bool HoverCame(HWND button) {
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    return ::TrackMouseEvent(&query) && query.hwndTrack == button && !(query.dwFlags & TME_HOVER);
}

// No message waits, a repaint included: what the last events set going has been done.
bool NothingWaiting() {
    MSG msg;
    return !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

// A themed button polls for the pointer's leaving a hundred times a second under wine unless
// the backend's own tracking is on; at the system's hover pace a second sees a few messages.
TEST(Idle, APointerRestingOnAButtonAfterALongRunWakesTheLoopRarely) {
    const ProgramControls themed;
    ASSERT_TRUE(themed.active());
    TestWindow& w = Open<TestWindow>();
    ASSERT_TRUE(SettleInto([&] { return gui::testing::IsOnScreen(w) && w.Active(); }));
    for (int i = 0; i < 20000; ++i) {
        w.area().AppendText("+1.234567\r\n");
        gui::YieldPoint();
    }
    const HWND button = gui::win32::NativeOf(w.go()).hwnd();
    RECT r{};
    ::GetWindowRect(button, &r);
    ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::PostMessageW(button, WM_MOUSEMOVE, 0,
                   MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2));
    gui::testing::Click(w.go()); // the pointer stays where it clicked
    // Settled: the area shows the whole list, the button its highlight, and nothing is left to do.
    const std::size_t length = w.area().Text().size();
    ASSERT_TRUE(gui::testing::WaitUntil(
        [&] {
            return gui::testing::ShownLength(w.area()) == length && HoverCame(button) &&
                   NothingWaiting();
        },
        5000))
        << "shown " << gui::testing::ShownLength(w.area()) << " of " << length
        << " characters; hover came: " << HoverCame(button);

    const DWORD thread = ::GetCurrentThreadId();
    HHOOK retrieved = ::SetWindowsHookExW(WH_GETMESSAGE, &CountRetrieved, nullptr, thread);
    HHOOK sent = ::SetWindowsHookExW(WH_CALLWNDPROC, &CountSent, nullptr, thread);
    ASSERT_NE(retrieved, nullptr);
    ASSERT_NE(sent, nullptr);
    wakeups = 0;
    gui::testing::ProcessEvents(1000);
    ::UnhookWindowsHookEx(sent);
    ::UnhookWindowsHookEx(retrieved);
    EXPECT_LE(wakeups, 10) << "messages in an idle second";
    EXPECT_GE(w.ActionsOf("Go"), 1);
    CloseAll();
}

} // namespace
} // namespace win32_test
