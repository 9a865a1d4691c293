// Win32 backend: the key filter shared by text fields and the text area.
// [x] onKeyDown for every key before the control acts  [x] swallowed keys change nothing
// [x] Tab moves the focus unless swallowed  [x] Return presses the default button (one line)
// [x] editing chords (Ctrl+letter, Shift+Insert, ...) bypass the filter  [x] Ctrl+A selects all
// [x] surrogate pairs

#include "win32_text_control.h"

#include "win32_keys.h"
#include "win32_window.h"

namespace gui::win32 {

Win32TextControl::Win32TextControl(Win32Window& window, Control& owner,
                                   const ControlSettings& settings, bool multiline)
    : Win32Control(window, owner, settings), multiline_(multiline) {}

LRESULT Win32TextControl::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_KEYDOWN:
        return onKeyDown(wp, lp);
    case WM_CHAR:
        return onChar(wp, lp);
    default:
        return callDefault(msg, wp, lp);
    }
}

bool Win32TextControl::askKeyHandler(const std::string& key, bool& swallowed) {
    swallowed = false;
    Control& owner = owner_;
    return raise([&owner, &key, &swallowed] {
        if (owner.onKeyDown)
            swallowed = owner.onKeyDown(key);
    });
}

// Keys without a character are judged here, and so are Backspace, Tab, Return and Escape, whose
// WM_CHAR TranslateMessage has already posted: a judged key's character is then dropped.
LRESULT Win32TextControl::onKeyDown(WPARAM vk, LPARAM lp) {
    charToSwallow_ = 0;
    const auto key = KeyTextOfKeyDown(vk);
    if (!key || IsClipboardChord(vk))
        return callDefault(WM_KEYDOWN, vk, lp);
    bool swallowed = false;
    if (!askKeyHandler(*key, swallowed) || !hwnd_)
        return 0;
    const bool typesChar = vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE;
    if (typesChar)
        charToSwallow_ = static_cast<wchar_t>((*key)[0]);
    if (swallowed)
        return 0;
    if (vk == VK_TAB) {
        window_.moveFocus(!KeyIsDown(VK_SHIFT));
        return 0;
    }
    if (vk == VK_RETURN && !multiline_) {
        window_.pressDefaultButton();
        return 0;
    }
    if (typesChar)
        charToSwallow_ = 0; // the control types it as usual
    return callDefault(WM_KEYDOWN, vk, lp);
}

LRESULT Win32TextControl::onChar(WPARAM wp, LPARAM lp) {
    const auto ch = static_cast<wchar_t>(wp);
    if (charToSwallow_ && ch == charToSwallow_) {
        charToSwallow_ = 0;
        return 0;
    }
    if (ch == L'\t')
        return 0;     // Tab moves the focus; it is never typed
    if (ch == 0x01) { // Ctrl+A, which not every EDIT control knows
        callDefault(EM_SETSEL, 0, -1);
        return 0;
    }
    if (ch < 0x20 || ch == 0x7f)
        return callDefault(WM_CHAR, wp, lp); // judged at key-down, or an editing chord
    if (IS_HIGH_SURROGATE(ch)) {
        highSurrogate_ = ch;
        return 0;
    }
    std::wstring typed;
    if (IS_LOW_SURROGATE(ch) && highSurrogate_)
        typed += highSurrogate_;
    highSurrogate_ = 0;
    typed += ch;
    bool swallowed = false;
    if (!askKeyHandler(Narrow(typed), swallowed) || !hwnd_ || swallowed)
        return 0;
    if (!acceptsTyped(typed[0]))
        return 0;
    LRESULT result = 0;
    for (wchar_t unit : typed)
        result = callDefault(WM_CHAR, unit, lp);
    return result;
}

} // namespace gui::win32
