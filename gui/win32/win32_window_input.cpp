// Win32 backend: a window's share of the message loop (keyboard and mouse before dispatch).
// [x] shortcuts through the accelerator table first  [x] window-level KeyDown and MouseDown
// [x] Tab/Shift+Tab in the program's tab order  [x] Return presses the default button
// [x] arrow keys choose among radio buttons  [x] text controls judge their own keys

#include "gui/dispatch.h"

#include "win32_control.h"
#include "win32_dpi.h"
#include "win32_keys.h"
#include "win32_window.h"

namespace gui::win32 {

bool Win32Window::PreTranslate(MSG& msg) {
    if (!msg.hwnd)
        return false;
    Win32Window* window = FromHwnd(::GetAncestor(msg.hwnd, GA_ROOT));
    return window && window->preTranslate(msg);
}

// The handlers below may close and destroy this window; `alive` tells whether it still exists.
bool Win32Window::preTranslate(MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (menus_ && menus_->accelerators() &&
            ::TranslateAcceleratorW(hwnd_, menus_->accelerators(), &msg))
            return true;
        return msg.message == WM_KEYDOWN && onKeyDownMessage(msg);
    case WM_CHAR:
        return onCharMessage(msg);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return onMouseDownMessage(msg);
    default:
        return false;
    }
}

// True when the window's handler swallowed the key or the window is gone.
bool Win32Window::raiseKeyDown(const std::string& key) {
    if (!owner_.IsEventImplemented("KeyDown"))
        return false;
    const std::shared_ptr<bool> alive = alive_;
    const bool swallowed =
        gui::Dispatch([&owner = owner_, &key] { return owner.Event_KeyDown(key); });
    return swallowed || !*alive;
}

bool Win32Window::onKeyDownMessage(const MSG& msg) {
    if (const auto key = KeyTextOfKeyDown(msg.wParam); key && raiseKeyDown(*key))
        return true;
    Win32Control* focus = controlFromHwnd(::GetFocus());
    if (focus && focus->isTextControl())
        return false; // the control's own key handling, its key filter included
    if (KeyIsDown(VK_CONTROL) || KeyIsDown(VK_MENU))
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        moveFocus(!KeyIsDown(VK_SHIFT));
        return true;
    case VK_RETURN:
        if (focus && focus->kind() == ControlKind::PushButton)
            ::SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(focus->id(), BN_CLICKED),
                           reinterpret_cast<LPARAM>(focus->hwnd()));
        else
            pressDefaultButton();
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (!focus || focus->kind() != ControlKind::RadioButton)
            return false;
        const std::vector<Win32Control*> group = radioGroup(*focus);
        const bool forward = msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN;
        const auto n = static_cast<long>(group.size());
        long at = 0;
        for (long i = 0; i < n; ++i) {
            if (group[static_cast<size_t>(i)] == focus)
                at = i;
        }
        for (long step = 1; step < n; ++step) {
            Win32Control* next =
                group[static_cast<size_t>((((at + (forward ? step : -step)) % n) + n) % n)];
            if (::IsWindowVisible(next->hwnd()) && ::IsWindowEnabled(next->hwnd())) {
                focusControl(next->hwnd());
                SelectRadioByUser(*next);
                break;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// Printable characters reach the window's handler here; the control keys were reported with
// their key-down, and control characters typed with Ctrl are editing chords.
bool Win32Window::onCharMessage(const MSG& msg) {
    const auto ch = static_cast<wchar_t>(msg.wParam);
    if (ch < 0x20 || ch == 0x7f)
        return false;
    return raiseKeyDown(Narrow(std::wstring_view(&ch, 1)));
}

// A press anywhere in the window, on its controls included, in window layout units.
bool Win32Window::onMouseDownMessage(const MSG& msg) {
    if (!owner_.IsEventImplemented("MouseDown"))
        return false;
    POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    ::MapWindowPoints(msg.hwnd, hwnd_, &pt, 1);
    const int x = UnscaleForDpi(pt.x, dpi());
    const int y = UnscaleForDpi(pt.y, dpi());
    const std::shared_ptr<bool> alive = alive_;
    gui::Dispatch([&owner = owner_, x, y] { owner.Event_MouseDown(x, y); });
    return !*alive;
}

} // namespace gui::win32
