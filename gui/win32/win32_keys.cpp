// Win32 backend: key presses as the layer knows them.
// [x] named keys at key-down  [x] Ctrl chords at key-down, by the key's own character
// [x] characters from WM_CHAR  [x] modifiers alone  [ ] Alt combinations (left to the system's
// menu keys)

#include "win32_keys.h"

namespace gui::win32 {

namespace {
std::optional<Key> NamedKey(WPARAM vk) {
    switch (vk) {
    case VK_BACK:
        return Key::Backspace;
    case VK_TAB:
        return Key::Tab;
    case VK_RETURN:
        return Key::Return;
    case VK_ESCAPE:
        return Key::Escape;
    case VK_DELETE:
        return Key::Delete;
    case VK_INSERT:
        return Key::Insert;
    case VK_LEFT:
        return Key::Left;
    case VK_RIGHT:
        return Key::Right;
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    case VK_HOME:
        return Key::Home;
    case VK_END:
        return Key::End;
    case VK_PRIOR:
        return Key::PageUp;
    case VK_NEXT:
        return Key::PageDown;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_PROCESSKEY:
        return Key::Modifier;
    default:
        return std::nullopt;
    }
}
} // namespace

bool KeyIsDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// A chord with Ctrl is known by its key's own character (capital for letters), which the key
// map gives whatever the WM_CHAR would be.
std::optional<KeyPress> KeyPressOfKeyDown(WPARAM vk) {
    KeyPress press{.shift = KeyIsDown(VK_SHIFT), .ctrl = KeyIsDown(VK_CONTROL),
                   .alt = KeyIsDown(VK_MENU)};
    if (const auto named = NamedKey(vk)) {
        press.key = *named;
        return press;
    }
    if (vk == VK_PACKET || (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE))
        return std::nullopt; // characters that come with WM_CHAR
    const UINT mapped = ::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) & 0x7FFFFFFFu;
    if (press.ctrl && !press.alt) {
        press.key = mapped ? Key::Character : Key::Other;
        press.character = static_cast<char32_t>(mapped);
        return press;
    }
    if (mapped)
        return std::nullopt;
    press.key = Key::Other;
    return press;
}

// Ctrl and Alt held together type a character on some layouts; the character is the press.
KeyPress KeyPressOfChar(char32_t ch) {
    return {.key = Key::Character, .character = ch, .shift = KeyIsDown(VK_SHIFT)};
}

} // namespace gui::win32
