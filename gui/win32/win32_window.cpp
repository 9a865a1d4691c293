// Win32 backend: top-level windows: content size at the window's DPI, frame, title, background
// and menu bar; activation, the user's close and menus brought up to date, through the layer.

#include "win32_window.h"

#include "gui/application.h"
#include "gui/dispatch.h"
#include "gui/navigation.h"

#include "win32_backend.h"
#include "win32_control.h"
#include "win32_message_loop.h"

#include <algorithm>
#include <stdexcept>

namespace gui::win32 {

namespace {
constexpr wchar_t kClassName[] = L"VardelumeWindow";

BOOL CALLBACK FirstIconGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    *reinterpret_cast<LPWSTR*>(found) = name;
    return FALSE;
}

// The executable's own icon when its resources carry one, else the system's default.
HICON ProgramIcon() {
    LPWSTR name = nullptr;
    ::EnumResourceNamesW(Instance(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, &FirstIconGroup,
                         reinterpret_cast<LONG_PTR>(&name));
    return name ? ::LoadIconW(Instance(), name) : nullptr;
}

} // namespace

Win32Window& NativeOf(Window& window) {
    return static_cast<Win32Window&>(window.Native());
}

Win32Window::Win32Window(Window& owner, const WindowSettings& settings)
    : owner_(owner), width_(settings.width), height_(settings.height),
      wantsMenuBar_(settings.menuBarVisible),
      background_(settings.backgroundColor ? ToColorRef(settings.backgroundColor->rgb)
                                           : ::GetSysColor(COLOR_BTNFACE)),
      backgroundBrush_(::CreateSolidBrush(background_)) {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &WindowProcOf<Win32Window>::Proc;
        wc.hInstance = Instance();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = ProgramIcon();
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc) != 0;
    }();
    (void)registered;

    style_ = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (settings.hasCloseButton || settings.hasMinimizeButton || settings.hasMaximizeButton)
        style_ |= WS_SYSMENU;
    if (settings.hasMinimizeButton)
        style_ |= WS_MINIMIZEBOX;
    if (settings.hasMaximizeButton)
        style_ |= WS_MAXIMIZEBOX;
    if (settings.resizeable)
        style_ |= WS_THICKFRAME;
    if (settings.type == FrameType::ModalDialog)
        exStyle_ |= WS_EX_DLGMODALFRAME;

    hwnd_ = ::CreateWindowExW(exStyle_, kClassName, Widen(settings.title).c_str(), style_,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                              nullptr, Instance(), this);
    if (!hwnd_)
        throw std::runtime_error("the window could not be created");
    if (!settings.hasCloseButton && (style_ & WS_SYSMENU))
        ::EnableMenuItem(::GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    fonts_ = std::make_unique<FontSet>(DpiOf(hwnd_));
    refreshMenuBar();
    applyContentSize();
}

// Controls are gone by now (the layer destroys them first); the menu is ours, not the window's.
Win32Window::~Win32Window() {
    if (hwnd_) {
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::SetMenu(hwnd_, nullptr);
        ::DestroyWindow(hwnd_);
    }
}

Win32Window* Win32Window::FromHwnd(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    wchar_t name[32] = {};
    if (!::GetClassNameW(hwnd, name, 32) || ::lstrcmpW(name, kClassName) != 0)
        return nullptr;
    return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// A window closed by a handler is destroyed only from the event loop, after this returns.
LRESULT Win32Window::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        onCommand(wp, lp);
        return 0;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return onCtlColor(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_ACTIVATE:
        onActivate(LOWORD(wp) != WA_INACTIVE);
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_INITMENUPOPUP:
        if (!HIWORD(lp)) {
            onInitMenuPopup();
            return 0;
        }
        break;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wp));
        return 1;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

void Win32Window::onCommand(WPARAM wp, LPARAM lp) {
    if (lp) {
        if (Win32Control* control = controlFromHwnd(reinterpret_cast<HWND>(lp)))
            control->onCommand(HIWORD(wp));
        return;
    }
    onMenuCommand(LOWORD(wp));
}

LRESULT Win32Window::onNotify(const NMHDR& header) {
    if (Win32Control* control = controlFromHwnd(header.hwndFrom))
        return control->onNotify(header);
    return 0;
}

// Controls without colours of their own blend into the window's background.
LRESULT Win32Window::onCtlColor(UINT msg, HDC dc, HWND hwnd) {
    if (Win32Control* control = controlFromHwnd(hwnd)) {
        if (HBRUSH brush = control->onCtlColor(dc))
            return reinterpret_cast<LRESULT>(brush);
    }
    if (msg == WM_CTLCOLOREDIT)
        return ::DefWindowProcW(hwnd_, msg, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(hwnd));
    ::SetBkColor(dc, background_);
    return reinterpret_cast<LRESULT>(backgroundBrush_.get());
}

// The layer puts the focus back (FocusOnActivation); then the program hears of the activation
// and may move the focus itself.
void Win32Window::onActivate(bool activating) {
    if (!activating) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(hwnd_, focus))
            savedFocus_ = focus;
        return;
    }
    if (::IsIconic(hwnd_))
        return;
    Win32Control* last = controlFromHwnd(savedFocus_);
    if (!FocusOnActivation(owner_, last ? &last->owner() : nullptr))
        focusControl(hwnd_);
    if (owner_.Closed())
        return;
    gui::Dispatch([&owner = owner_] { owner.Event_Activate(); });
}

// The close box, Alt+F4 and the system menu: the layer closes the window (and destroys the
// native one later).
void Win32Window::onClose() {
    gui::Dispatch([&owner = owner_] { owner.Close(); });
}

void Win32Window::onInitMenuPopup() {
    gui::Dispatch([&owner = owner_] { gui::UpdateMenuItems(owner); });
    if (menus_)
        menus_->applyEnabled();
}

// An item chosen in an open menu, whose enabled state the opening brought up to date. (Shortcuts
// are keys, which the layer routes: HandleKey.)
void Win32Window::onMenuCommand(UINT id) {
    const MenuItem* item = menus_ ? menus_->itemForId(id) : nullptr;
    if (!item)
        return;
    FlushDeferredUpdates();
    gui::Dispatch([&owner = owner_, item] { gui::ChooseMenuItem(owner, *item); });
}

// Fonts of the new DPI replace the old ones only after every control has switched over.
void Win32Window::onDpiChanged(UINT dpi, const RECT& suggested) {
    if (DpiOverride())
        return;
    auto fonts = std::make_unique<FontSet>(dpi);
    std::swap(fonts_, fonts);
    ::SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (Win32Control* control : controls_)
        control->applyLayout();
    applyContentSize();
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Window::onEraseBackground(HDC dc) {
    RECT client;
    ::GetClientRect(hwnd_, &client);
    ::FillRect(dc, &client, backgroundBrush_.get());
}

// The frame is computed for the content size; a menu bar that wraps onto a second row is made
// up for by measuring the client area afterwards.
void Win32Window::applyContentSize() {
    const UINT dpi = this->dpi();
    const int wantW = ScaleForDpi(width_, dpi);
    const int wantH = ScaleForDpi(height_, dpi);
    RECT frame{0, 0, wantW, wantH};
    ::AdjustWindowRectExForDpi(&frame, style_, ::GetMenu(hwnd_) != nullptr, exStyle_, dpi);
    int outerW = frame.right - frame.left;
    int outerH = frame.bottom - frame.top;
    ::SetWindowPos(hwnd_, nullptr, 0, 0, outerW, outerH,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    ::GetClientRect(hwnd_, &client);
    if (client.right != wantW || client.bottom != wantH) {
        outerW += wantW - client.right;
        outerH += wantH - client.bottom;
        ::SetWindowPos(hwnd_, nullptr, 0, 0, outerW, outerH,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Without a window manager (wine on a bare X server) showing alone may leave the window
// inactive, so activation is asked for in every way the system offers. A window that a message
// box of its own blocks (disabled while the box is open) brings the box to the front instead, as
// the system does when the user comes back to it: activated itself, it would take the keys from
// the box and, on a bare X server, lie over it.
void Win32Window::show() {
    const bool blocked = !::IsWindowEnabled(hwnd_);
    ::ShowWindow(hwnd_, ::IsIconic(hwnd_) ? SW_RESTORE : blocked ? SW_SHOWNA : SW_SHOW);
    const HWND front = blocked ? ::GetLastActivePopup(hwnd_) : hwnd_;
    ::SetForegroundWindow(front);
    if (::GetActiveWindow() != front)
        ::SetActiveWindow(front);
    ::UpdateWindow(hwnd_);
}

void Win32Window::hide() {
    ::ShowWindow(hwnd_, SW_HIDE);
}
bool Win32Window::visible() const {
    return ::IsWindowVisible(hwnd_) != FALSE;
}
bool Win32Window::active() const {
    return ::GetActiveWindow() == hwnd_;
}

void Win32Window::refreshMenuBar() {
    const Application* app = RegisteredApplication();
    std::unique_ptr<MenuSet> menus;
    if (wantsMenuBar_ && app && app->MenuBar)
        menus = std::make_unique<MenuSet>(*app->MenuBar);
    ::SetMenu(hwnd_, menus ? menus->menu() : nullptr);
    std::swap(menus_, menus);
    ::DrawMenuBar(hwnd_);
}

int Win32Window::addControl(Win32Control& control) {
    controls_.push_back(&control);
    return nextControlId_++;
}

void Win32Window::removeControl(Win32Control& control) {
    std::erase(controls_, &control);
    if (savedFocus_ == control.hwnd())
        savedFocus_ = nullptr;
}

Win32Control* Win32Window::controlFromHwnd(HWND hwnd) const {
    if (!hwnd)
        return nullptr;
    for (Win32Control* control : controls_) {
        if (control->hwnd() == hwnd)
            return control;
    }
    return nullptr;
}

std::vector<Win32Control*> Win32Window::radioGroup(const Win32Control& radio) const {
    std::vector<Win32Control*> group;
    for (Win32Control* control : controls_) {
        if (control->kind() == ControlKind::RadioButton &&
            control->container() == radio.container())
            group.push_back(control);
    }
    std::stable_sort(group.begin(), group.end(), [](const Win32Control* a, const Win32Control* b) {
        return a->tabIndex() < b->tabIndex();
    });
    return group;
}

// Radio buttons announce a click when they gain the focus from the keyboard; that is no choice
// of the user's here, so the buttons ignore it while the focus is being moved. A control of a
// hidden window gets the focus when the window next becomes active.
void Win32Window::focusControl(HWND control) {
    if (!::IsWindowVisible(hwnd_)) {
        if (control != hwnd_)
            savedFocus_ = control;
        return;
    }
    ++movingFocus_;
    ::SetFocus(control);
    --movingFocus_;
}

} // namespace gui::win32
