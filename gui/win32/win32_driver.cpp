// Win32 backend: the test driver's toolkit start, event pumping with the real loop steps,
// message boxes read and dismissed, and its questions (focus, limits, on screen, clipboard).

#include "gui/testing/driver.h"

#include "gui/window.h"

#include "win32_backend.h"
#include "win32_clipboard.h"
#include "win32_control.h"
#include "win32_driver_pump.h"
#include "win32_message_loop.h"
#include "win32_text_view.h"
#include "win32_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gui::win32 {

// Like the event loop, except that a request to end the loop is taken note of and dropped:
// tests have no outer loop for it, and a stale WM_QUIT would hold up the next test's events.
void DriverPump() {
    FlushDeferredUpdates();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            continue;
        FlushDeferredUpdates();
        ProcessMessage(msg);
    }
}

Win32Control& NativeControlOf(Control& control) {
    return dynamic_cast<Win32Control&>(control.Native());
}

} // namespace gui::win32

namespace gui::testing {

using namespace gui::win32;

void InitToolkit(int&, char**) {
    StartToolkit();
}

void ProcessEvents(int ms) {
    const ULONGLONG deadline = NowMs() + static_cast<ULONGLONG>(ms > 0 ? ms : 0);
    for (;;) {
        DriverPump();
        const ULONGLONG now = NowMs();
        if (now >= deadline)
            return;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const ULONGLONG deadline = NowMs() + static_cast<ULONGLONG>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        DriverPump();
        if (done())
            return true;
        const ULONGLONG now = NowMs();
        if (now >= deadline)
            return false;
        ::MsgWaitForMultipleObjectsEx(0, nullptr,
                                      static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                      QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

namespace {
struct BoxCollector {
    std::vector<std::string> texts;
    std::vector<HWND> dismissed;
};
BoxCollector* collector = nullptr;

std::wstring WindowText(HWND hwnd) {
    const int length = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

BOOL CALLBACK FirstStaticText(HWND child, LPARAM found) {
    wchar_t cls[16] = {};
    ::GetClassNameW(child, cls, 16);
    if (::lstrcmpiW(cls, L"Static") != 0 ||
        (::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        return TRUE;
    *reinterpret_cast<std::wstring*>(found) = WindowText(child);
    return reinterpret_cast<std::wstring*>(found)->empty();
}

// The text sits in the static control 0xFFFF on Windows; other implementations number it
// differently, so otherwise any static text control of the box will do.
std::string MessageBoxText(HWND box) {
    std::wstring text;
    if (HWND item = ::GetDlgItem(box, 0xFFFF))
        text = WindowText(item);
    if (text.empty())
        ::EnumChildWindows(box, &FirstStaticText, reinterpret_cast<LPARAM>(&text));
    return Narrow(text);
}

bool IsMessageBox(HWND hwnd) {
    wchar_t cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    return ::lstrcmpW(cls, L"#32770") == 0;
}

// Read, then OK pressed as the user would: the box's own loop handles the click.
void Dismiss(HWND box) {
    if (!collector || std::find(collector->dismissed.begin(), collector->dismissed.end(), box) !=
                          collector->dismissed.end())
        return;
    collector->dismissed.push_back(box);
    collector->texts.push_back(MessageBoxText(box));
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
}

LRESULT CALLBACK OnCbt(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE && IsMessageBox(reinterpret_cast<HWND>(wp)))
        Dismiss(reinterpret_cast<HWND>(wp));
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

BOOL CALLBACK DismissIfMessageBox(HWND hwnd, LPARAM) {
    if (::IsWindowVisible(hwnd) && IsMessageBox(hwnd))
        Dismiss(hwnd);
    return TRUE;
}

// Boxes that open without being activated are found by looking from time to time.
void CALLBACK OnLookForBoxes(HWND, UINT, UINT_PTR, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &DismissIfMessageBox, 0);
}
} // namespace

std::vector<std::string> CollectMessageBoxes(const std::function<void()>& action) {
    BoxCollector mine;
    BoxCollector* outer = std::exchange(collector, &mine);
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, ::GetCurrentThreadId());
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &OnLookForBoxes);
    action();
    DriverPump();
    ::KillTimer(nullptr, timer);
    if (hook)
        ::UnhookWindowsHookEx(hook);
    collector = outer;
    return std::move(mine.texts);
}

bool IsOnScreen(Window& window) {
    HWND hwnd = NativeOf(window).hwnd();
    return ::IsWindowVisible(hwnd) && !::IsIconic(hwnd);
}

Control* FocusedControl(Window& window) {
    return window.FocusedControl();
}

bool IsEnabled(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    return hwnd && ::IsWindowEnabled(hwnd);
}

void SetReadOnly(Control& control, bool readOnly) {
    Win32Control& native = NativeControlOf(control);
    if (native.isTextControl() && native.hwnd())
        ::SendMessageW(native.hwnd(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool ShowsDefaultMark(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    return control.Kind() == ControlKind::PushButton && hwnd &&
           (::GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

int MaxLength(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    if (control.Kind() != ControlKind::TextField || !hwnd)
        return 0;
    return static_cast<int>(::SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0));
}

// The text view is asked directly: WM_GETTEXTLENGTH would first show everything appended.
std::size_t ShownLength(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    if (!hwnd)
        return 0;
    if (const TextView* view = TextView::FromHwnd(hwnd))
        return view->shownLength();
    return static_cast<std::size_t>(::GetWindowTextLengthW(hwnd));
}

std::pair<std::size_t, std::size_t> Selection(Control& control) {
    Win32Control& native = NativeControlOf(control);
    DWORD start = 0, end = 0;
    if (native.hwnd())
        ::SendMessageW(native.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// The program under test may hold the clipboard for a moment.
constexpr int kClipboardAttempts = 20;

std::string ClipboardText() {
    return Narrow(ReadClipboardText(nullptr, kClipboardAttempts));
}

void SetClipboardText(std::string_view utf8) {
    WriteClipboardText(nullptr, Widen(utf8), kClipboardAttempts);
}

} // namespace gui::testing
