// Win32 backend: what every control shares (bounds at the window's DPI, font, colours,
// visibility, focus), and the factory of the backend's controls.

#include "gui/accessibility.h"

#include "win32_control.h"

#include "gui/window.h"

#include "win32_backend.h"
#include "win32_dpi.h"
#include "win32_window.h"

#include <stdexcept>

namespace gui::win32 {

Win32Control::Win32Control(Win32Window& window, Control& owner, const ControlSettings& settings)
    : window_(window), owner_(owner), kind_(settings.kind), bounds_(settings.bounds),
      fontSize_(settings.fontSize), bold_(settings.bold) {
    if (settings.textColor)
        textColor_ = ToColorRef(settings.textColor->rgb);
    if (settings.backColor) {
        backColor_ = ToColorRef(settings.backColor->rgb);
        backBrush_.reset(::CreateSolidBrush(*backColor_));
    }
}

Win32Control::~Win32Control() {
    window_.removeControl(*this);
    if (hwnd_) {
        if (ownClass_)
            WindowProcOf<Win32Control>::Detach(*this);
        else
            WindowProcOf<Win32Control>::Unsubclass(*this);
        ::DestroyWindow(hwnd_);
    }
}

// A window of the backend's own class belongs to this control; one of another class may belong
// to an object of its own (`windowObject`, the text view), and is then subclassed like a common
// control.
void Win32Control::create(const wchar_t* className, DWORD style, DWORD exStyle,
                          std::string_view text, bool ownClass, void* windowObject) {
    ownClass_ = ownClass;
    const UINT dpi = window_.dpi();
    id_ = window_.addControl(*this);
    hwnd_ = ::CreateWindowExW(exStyle, className, Widen(text).c_str(),
                              WS_CHILD | WS_CLIPSIBLINGS | style, ScaleForDpi(bounds_.left, dpi),
                              ScaleForDpi(bounds_.top, dpi), ScaleForDpi(bounds_.width, dpi),
                              ScaleForDpi(bounds_.height, dpi), window_.hwnd(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), Instance(),
                              ownClass ? this : windowObject);
    if (!hwnd_) {
        window_.removeControl(*this);
        throw std::runtime_error("the control could not be created");
    }
    if (!ownClass)
        WindowProcOf<Win32Control>::Subclass(*this);
    ::SetWindowPos(hwnd_, KindIsDecoration(kind_) ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageW(hwnd_, WM_SETFONT,
                   reinterpret_cast<WPARAM>(window_.font(layoutFontSize(), bold_)), FALSE);
}

void Win32Control::applyLayout() {
    if (!hwnd_)
        return;
    const UINT dpi = window_.dpi();
    ::SetWindowPos(hwnd_, nullptr, ScaleForDpi(bounds_.left, dpi), ScaleForDpi(bounds_.top, dpi),
                   ScaleForDpi(bounds_.width, dpi), ScaleForDpi(bounds_.height, dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(hwnd_, WM_SETFONT,
                   reinterpret_cast<WPARAM>(window_.font(layoutFontSize(), bold_)), TRUE);
}

// What assistive programs ask of every control is answered here, before its kind sees it.
LRESULT Win32Control::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETOBJECT:
        return accessibleObject(wp, lp);
    case kMsgAssistantPress:
        PressForAssistant(owner_);
        return 0;
    default:
        return onMessage(msg, wp, lp);
    }
}

LRESULT Win32Control::callDefault(UINT msg, WPARAM wp, LPARAM lp) {
    if (ownClass_)
        return ::DefWindowProcW(hwnd_, msg, wp, lp);
    return ::DefSubclassProc(hwnd_, msg, wp, lp);
}

const wchar_t* Win32Control::RegisterOwnClass(const wchar_t* name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!::GetClassInfoExW(Instance(), name, &wc)) {
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &WindowProcOf<Win32Control>::Proc;
        wc.hInstance = Instance();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        ::RegisterClassExW(&wc);
    }
    return name;
}

DWORD Win32Control::AlignStyle(Align align, DWORD left, DWORD center, DWORD right) {
    switch (align) {
    case Align::Center:
        return center;
    case Align::Right:
        return right;
    default:
        return left;
    }
}

HBRUSH Win32Control::onCtlColor(HDC dc) {
    if (textColor_)
        ::SetTextColor(dc, *textColor_);
    if (backColor_) {
        ::SetBkColor(dc, *backColor_);
        return backBrush_.get();
    }
    return nullptr;
}

bool Win32Control::visible() const {
    return hwnd_ && (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The layer has moved the focus off a control it hides (Control::SetVisible).
void Win32Control::setVisible(bool visible) {
    if (hwnd_)
        ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

std::string Win32Control::text() const {
    if (!hwnd_)
        return {};
    std::wstring buffer(static_cast<size_t>(::GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    const int length = ::GetWindowTextW(hwnd_, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<size_t>(length > 0 ? length : 0));
    return Narrow(buffer);
}

void Win32Control::setText(std::string_view text) {
    if (hwnd_)
        ::SetWindowTextW(hwnd_, Widen(text).c_str());
}

void Win32Control::appendText(std::string_view text) {
    setText(this->text() + std::string(text));
}

// The layer gives the focus only to kinds that take it (Control::SetFocus).
void Win32Control::setFocus() {
    if (hwnd_)
        window_.focusControl(hwnd_);
}

bool Win32Control::hasFocus() const {
    return hwnd_ && ::GetFocus() == hwnd_;
}

Win32Control& NativeOf(Control& control) {
    return static_cast<Win32Control&>(control.Native());
}

} // namespace gui::win32
