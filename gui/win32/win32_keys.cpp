// Win32 backend: key presses as the layer knows them: named keys and Ctrl chords at key-down,
// characters from WM_CHAR, modifiers alone (Alt combinations are left to the system's menu keys).

#include "win32_keys.h"

#include <utility>

namespace gui::win32 {

namespace {
// The keys without a character, both ways: key-down messages read it, the test driver's key
// strokes write it. Where two codes give one key, the first is the one written.
constexpr std::pair<WPARAM, Key> kNamedKeys[] = {
    {VK_BACK, Key::Backspace},
    {VK_TAB, Key::Tab},
    {VK_RETURN, Key::Return},
    {VK_ESCAPE, Key::Escape},
    {VK_DELETE, Key::Delete},
    {VK_INSERT, Key::Insert},
    {VK_LEFT, Key::Left},
    {VK_RIGHT, Key::Right},
    {VK_UP, Key::Up},
    {VK_DOWN, Key::Down},
    {VK_HOME, Key::Home},
    {VK_END, Key::End},
    {VK_PRIOR, Key::PageUp},
    {VK_NEXT, Key::PageDown},
    {VK_SHIFT, Key::Modifier},
    {VK_CONTROL, Key::Modifier},
    {VK_MENU, Key::Modifier},
    {VK_LSHIFT, Key::Modifier},
    {VK_RSHIFT, Key::Modifier},
    {VK_LCONTROL, Key::Modifier},
    {VK_RCONTROL, Key::Modifier},
    {VK_LMENU, Key::Modifier},
    {VK_RMENU, Key::Modifier},
    {VK_LWIN, Key::Modifier},
    {VK_RWIN, Key::Modifier},
    {VK_CAPITAL, Key::Modifier},
    {VK_NUMLOCK, Key::Modifier},
    {VK_SCROLL, Key::Modifier},
    {VK_PROCESSKEY, Key::Modifier},
};

std::optional<Key> NamedKey(WPARAM vk) {
    for (const auto& [code, key] : kNamedKeys) {
        if (code == vk)
            return key;
    }
    return std::nullopt;
}
} // namespace

std::optional<UINT> VirtualKeyOf(Key key) {
    if (key == Key::Character || key == Key::Modifier || key == Key::Other)
        return std::nullopt;
    for (const auto& [code, named] : kNamedKeys) {
        if (named == key)
            return static_cast<UINT>(code);
    }
    return std::nullopt;
}

bool KeyIsDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// A chord with Ctrl is known by its key's own character (capital for letters), which the key
// map gives whatever the WM_CHAR would be.
std::optional<KeyPress> KeyPressOfKeyDown(WPARAM vk) {
    KeyPress press{
        .shift = KeyIsDown(VK_SHIFT), .ctrl = KeyIsDown(VK_CONTROL), .alt = KeyIsDown(VK_MENU)};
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
