// Win32 backend: what a key press means to the program's key handlers.
// [x] control keys as their codes  [x] keys without a character as "\x1f"
// [x] modifiers alone report nothing  [x] characters come from WM_CHAR

#include "win32_keys.h"

namespace gui::win32 {

bool KeyIsDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

std::optional<std::string> KeyTextOfKeyDown(WPARAM vk) {
    switch (vk) {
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
    case VK_PACKET:
    case VK_PROCESSKEY:
        return std::nullopt;
    case VK_BACK:
        return std::string("\x08");
    case VK_TAB:
        return std::string("\x09");
    case VK_RETURN:
        return std::string("\r");
    case VK_ESCAPE:
        return std::string("\x1b");
    case VK_DELETE:
        return std::string("\x7f");
    default:
        break;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE)
        return std::nullopt; // with Num Lock on these type characters
    if (::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) != 0)
        return std::nullopt;
    return std::string("\x1f");
}

bool IsClipboardChord(WPARAM vk) {
    const bool shift = KeyIsDown(VK_SHIFT);
    const bool ctrl = KeyIsDown(VK_CONTROL);
    return (vk == VK_INSERT && (shift || ctrl)) || (vk == VK_DELETE && shift && !ctrl);
}

} // namespace gui::win32
