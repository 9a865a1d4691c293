// Win32 backend: a window's share of the message loop, keys and mouse presses before dispatch:
// the layer decides each (HandleKey, HandleMouseDown); the control's own handling follows only
// when the layer leaves it the message.

#include "gui/keys.h"
#include "gui/mouse.h"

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

bool Win32Window::preTranslate(MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
        return onKeyDownMessage(msg);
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

// True when the layer used the key up; false leaves it to the focused control.
bool Win32Window::handleKey(const KeyPress& press) {
    Win32Control* focus = controlFromHwnd(::GetFocus());
    return HandleKey(owner_, focus ? &focus->owner() : nullptr, press) == KeyOutcome::Handled;
}

// Keys without a character, and chords, are decided at their key-down; a key used up here is
// never translated, so no WM_CHAR follows it. A key left to the control is translated as usual.
bool Win32Window::onKeyDownMessage(const MSG& msg) {
    const auto press = KeyPressOfKeyDown(msg.wParam);
    return press && handleKey(*press);
}

// Typed characters; the control characters of keys and chords were decided at their key-down.
bool Win32Window::onCharMessage(const MSG& msg) {
    const auto unit = static_cast<wchar_t>(msg.wParam);
    if (unit < 0x20 || unit == 0x7f)
        return false;
    if (IS_HIGH_SURROGATE(unit)) {
        highSurrogate_ = unit;
        return true;
    }
    char32_t ch = unit;
    const wchar_t high = std::exchange(highSurrogate_, 0);
    if (IS_LOW_SURROGATE(unit) && high)
        ch = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    if (handleKey(KeyPressOfChar(ch)))
        return true;
    if (high && IS_LOW_SURROGATE(unit))
        ::SendMessageW(msg.hwnd, WM_CHAR, high, msg.lParam); // the pair reaches the control whole
    return false;
}

// A press anywhere in the window, on its controls included, in window layout units.
bool Win32Window::onMouseDownMessage(const MSG& msg) {
    POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    ::MapWindowPoints(msg.hwnd, hwnd_, &pt, 1);
    const int x = UnscaleForDpi(pt.x, dpi());
    const int y = UnscaleForDpi(pt.y, dpi());
    return HandleMouseDown(owner_, x, y);
}

} // namespace gui::win32
