// Win32 backend: the test driver's user input, as real messages through the real loop steps:
// clicks, keys and characters, shortcuts, the pointer, menus, the close box, leaving and returning.

#include "gui/testing/driver.h"

#include "gui/control.h"
#include "gui/keys.h"
#include "gui/window.h"

#include "win32_backend.h"
#include "win32_dpi.h"
#include "win32_driver_pump.h"
#include "win32_keys.h"
#include "win32_menu.h"
#include "win32_window.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace gui::testing {

using namespace gui::win32;

namespace {
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The keyboard state that TranslateMessage and the key handling read, for one key press.
class HeldModifiers {
  public:
    explicit HeldModifiers(Modifiers m) {
        ::GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        auto set = [&state](int vk, bool down) {
            state[static_cast<size_t>(vk)] = down ? 0x80 : 0;
        };
        set(VK_SHIFT, m.shift);
        set(VK_LSHIFT, m.shift);
        set(VK_CONTROL, m.ctrl);
        set(VK_LCONTROL, m.ctrl);
        set(VK_MENU, m.alt);
        set(VK_LMENU, m.alt);
        ::SetKeyboardState(state.data());
    }
    ~HeldModifiers() { ::SetKeyboardState(saved_.data()); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

  private:
    std::array<BYTE, 256> saved_{};
};

// A shortcut as the layer reads it (ParseShortcut, the one table of key names): its key and
// modifiers. A letter or digit is its key's own code; another character the key that types it.
bool ParseChord(std::string_view shortcut, UINT& vk, Modifiers& m) {
    const std::optional<KeyPress> press = ParseShortcut(shortcut);
    if (!press)
        return false;
    m = {press->shift, press->ctrl, press->alt};
    if (press->key != Key::Character) {
        const std::optional<UINT> named = VirtualKeyOf(press->key);
        vk = named.value_or(0);
        return named.has_value();
    }
    const char32_t ch = press->character;
    if ((ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9')) {
        vk = static_cast<UINT>(ch);
        return true;
    }
    const SHORT mapped = ch <= 0xFFFF ? ::VkKeyScanW(static_cast<wchar_t>(ch)) : -1;
    vk = mapped == -1 ? 0 : LOBYTE(mapped);
    return vk != 0;
}

LPARAM KeyParam(UINT vk, bool up) {
    const UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    LPARAM lp = 1 | static_cast<LPARAM>(scan << 16);
    if (up)
        lp |= (1LL << 30) | (1LL << 31);
    return lp;
}

// Each message is handled before the next is posted, as a user's key strokes are.
void PostKeyStroke(HWND target, UINT vk, Modifiers m) {
    HeldModifiers held(m);
    const UINT down = m.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = m.alt ? WM_SYSKEYUP : WM_KEYUP;
    if (m.ctrl) {
        ::PostMessageW(target, down, VK_CONTROL, KeyParam(VK_CONTROL, false));
        DriverPump();
    }
    ::PostMessageW(target, down, vk, KeyParam(vk, false));
    DriverPump();
    ::PostMessageW(target, up, vk, KeyParam(vk, true));
    DriverPump();
    if (m.ctrl) {
        ::PostMessageW(target, up, VK_CONTROL, KeyParam(VK_CONTROL, true));
        DriverPump();
    }
}

// A character that no key of the layout types arrives as the system delivers input-method
// text: VK_PACKET, whose WM_CHAR TranslateMessage makes.
void PostPacket(HWND target, wchar_t unit) {
    ::PostMessageW(target, WM_KEYDOWN, VK_PACKET, static_cast<LPARAM>(unit) << 16 | 1);
    DriverPump();
    ::PostMessageW(target, WM_KEYUP, VK_PACKET,
                   static_cast<LPARAM>(unit) << 16 | 1 | (1LL << 30) | (1LL << 31));
    DriverPump();
}

// A character of the US keyboard goes as its keystroke; any other as a packet, as an input method
// sends it. Wine's answer for a character off the keyboard is not always "no key": once in a while
// it named the key of the letter's base, and an "e" was typed for an "é".
void PostCharacter(HWND target, char32_t ch) {
    if (ch <= 0x7F) {
        const SHORT mapped = ::VkKeyScanW(static_cast<wchar_t>(ch));
        const int shiftState = mapped == -1 ? -1 : HIBYTE(mapped);
        if (shiftState == 0 || shiftState == 1) {
            PostKeyStroke(target, LOBYTE(mapped), {shiftState == 1, false, false});
            return;
        }
    }
    if (ch <= 0xFFFF) {
        PostPacket(target, static_cast<wchar_t>(ch));
        return;
    }
    const char32_t v = ch - 0x10000;
    PostPacket(target, static_cast<wchar_t>(0xD800 + (v >> 10)));
    PostPacket(target, static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (wchar_t unit : Widen(utf8)) {
        if (IS_LOW_SURROGATE(unit) && !out.empty() && IS_HIGH_SURROGATE(out.back()))
            out.back() = 0x10000 + ((out.back() - 0xD800) << 10) + (unit - 0xDC00);
        else
            out += static_cast<char32_t>(unit);
    }
    return out;
}

// As a click into the control would, without moving its caret when it has the focus already.
HWND FocusForKeys(Control& control) {
    Win32Control& native = NativeControlOf(control);
    if (::GetFocus() != native.hwnd()) {
        NativeOf(control.Parent()).focusControl(native.hwnd());
        DriverPump();
    }
    return native.hwnd();
}

POINT CentreOf(HWND hwnd) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    return {(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

// Labels and group boxes let presses through to the window beneath them.
void PostClick(HWND hwnd, POINT pt) {
    POINT screen = pt;
    ::ClientToScreen(hwnd, &screen);
    if (::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) {
        HWND parent = ::GetParent(hwnd);
        ::MapWindowPoints(hwnd, parent, &pt, 1);
        hwnd = parent;
    }
    ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    DriverPump();
    ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    DriverPump();
}

UINT MenuIdOf(Window& window, std::string_view itemName) {
    const MenuSet* menus = NativeOf(window).menus();
    const UINT id = menus ? menus->idForItem(itemName) : 0;
    if (!id)
        throw std::invalid_argument("the window's menu bar shows no item " + std::string(itemName));
    return id;
}

// What opening the item's menu sends to the window.
void OpenMenuOf(Window& window, UINT id) {
    Win32Window& native = NativeOf(window);
    const MenuSet& menus = *native.menus();
    ::SendMessageW(native.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(menus.menu()), 0);
    ::SendMessageW(native.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menus.popupOfItem(id)),
                   MAKELPARAM(menus.popupIndexOfItem(id), FALSE));
}

bool NativeItemEnabled(Window& window, UINT id) {
    const UINT state = ::GetMenuState(NativeOf(window).menus()->popupOfItem(id), id, MF_BYCOMMAND);
    return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}
} // namespace

void Click(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    if (!hwnd || !::IsWindowVisible(hwnd))
        return; // nothing there to click
    PostClick(hwnd, CentreOf(hwnd));
}

// As a user's select-all would: the whole text, caret at the end.
// As a drag across the whole text would: Ctrl+A is a key like any other to the program's key
// handlers, which may refuse it.
void SelectAll(Control& control) {
    FocusForKeys(control);
    control.Native().selectAll();
    DriverPump();
}

void TypeChar(Control& control, char32_t ch) {
    PostCharacter(FocusForKeys(control), ch);
}

void TypeText(Control& control, std::string_view utf8) {
    for (char32_t ch : DecodeUtf8(utf8))
        TypeChar(control, ch);
}

void PressKey(Control& control, SpecialKey key) {
    const std::optional<UINT> vk = VirtualKeyOf(key);
    if (!vk)
        throw std::invalid_argument("not a key without a character");
    PostKeyStroke(FocusForKeys(control), *vk, {});
}

void PressShortcut(Window& window, Control* focus, std::string_view shortcut) {
    UINT vk = 0;
    Modifiers modifiers;
    if (!ParseChord(shortcut, vk, modifiers))
        throw std::invalid_argument("not a shortcut: " + std::string(shortcut));
    HWND target = focus ? FocusForKeys(*focus) : NativeOf(window).hwnd();
    if (!focus) {
        NativeOf(window).focusControl(target);
        DriverPump();
    }
    PostKeyStroke(target, vk, modifiers);
}

void KeyInWindow(Window& window, char32_t ch) {
    HWND hwnd = NativeOf(window).hwnd();
    NativeOf(window).focusControl(hwnd);
    DriverPump();
    PostCharacter(hwnd, ch);
}

// The press goes to the control under the point, as the system's hit-testing would send it.
void MouseDownInWindow(Window& window, int x, int y) {
    Win32Window& native = NativeOf(window);
    POINT pt{ScaleForDpi(x, native.dpi()), ScaleForDpi(y, native.dpi())};
    HWND target = ::ChildWindowFromPointEx(native.hwnd(), pt, CWP_SKIPINVISIBLE);
    if (!target)
        target = native.hwnd();
    ::MapWindowPoints(native.hwnd(), target, &pt, 1);
    PostClick(target, pt);
}

// The cursor really moves there: the system's leave tracking looks at where it is.
void PointerEnter(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    POINT pt = CentreOf(hwnd);
    POINT screen = pt;
    ::ClientToScreen(hwnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    DriverPump();
}

void PointerLeave(Control& control) {
    const HWND hwnd = NativeControlOf(control).hwnd();
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::SetCursorPos(r.right + 40, r.bottom + 40);
    ::PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    DriverPump();
}

void ChooseMenuItem(Window& window, std::string_view itemName) {
    const UINT id = MenuIdOf(window, itemName);
    OpenMenuOf(window, id);
    DriverPump();
    if (!NativeItemEnabled(window, id))
        return; // a grey item does nothing when clicked
    ::PostMessageW(NativeOf(window).hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    DriverPump();
}

std::vector<std::string> MenuTexts(Window& window) {
    const MenuSet* menus = NativeOf(window).menus();
    return menus ? menus->texts() : std::vector<std::string>{};
}

bool MenuItemEnabled(Window& window, std::string_view itemName) {
    const UINT id = MenuIdOf(window, itemName);
    OpenMenuOf(window, id);
    return NativeItemEnabled(window, id);
}

void CloseByUser(Window& window) {
    ::PostMessageW(NativeOf(window).hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    DriverPump();
}

namespace {
// Whether the scratch window has been activated since it was made: the event, not the state,
// since under wine a focus event of the X server's that comes late can hand the activation back
// to the window left before the state is read.
bool scratchActivated = false;

LRESULT CALLBACK ScratchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE)
        scratchActivated = true;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Every way the system offers, since without a window manager activation may not follow.
void Activate(HWND hwnd) {
    ::SetForegroundWindow(hwnd);
    if (::GetActiveWindow() != hwnd)
        ::SetActiveWindow(hwnd);
    DriverPump();
}
} // namespace

// Each activation is waited for (the window system may hand it over later, as an X server under
// wine does); one that does not come is the caller's failure, not a pass.
bool LeaveAndReturn(Window& window, const std::function<void()>& whileAway) {
    constexpr int kLimitMs = 5000;
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &ScratchProc;
        wc.hInstance = Instance();
        wc.lpszClassName = L"VardelumeDriverScratch";
        return ::RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    scratchActivated = false;
    UniqueWindow scratch(::CreateWindowExW(0, L"VardelumeDriverScratch", L"Elsewhere",
                                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                           nullptr, nullptr, Instance(), nullptr));
    const HWND hwnd = NativeOf(window).hwnd();
    Activate(scratch.get());
    const bool left = WaitUntil([] { return scratchActivated; }, kLimitMs);
    if (whileAway)
        whileAway();
    Activate(hwnd);
    const bool back = WaitUntil([&] { return ::GetActiveWindow() == hwnd; }, kLimitMs);
    scratch.reset(); // no longer active, so closing it moves nothing
    DriverPump();
    return left && back && window.Active();
}

} // namespace gui::testing
