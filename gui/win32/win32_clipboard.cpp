// Win32 backend: Unicode text to and from the clipboard, which is held open only briefly.

#include "win32_clipboard.h"

#include "win32_scoped.h"

#include <cstring>

namespace gui::win32 {

std::wstring ReadClipboardText(HWND owner, int attempts) {
    const ClipboardSession clipboard(owner, attempts);
    if (!clipboard.open())
        return {};
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return {};
    const GlobalLockGuard lock(data);
    const auto* chars = static_cast<const wchar_t*>(lock.data());
    if (!chars)
        return {};
    const size_t capacity = lock.size() / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && chars[length] != L'\0')
        ++length;
    return std::wstring(chars, length);
}

bool WriteClipboardText(HWND owner, std::wstring_view text, int attempts) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory)
        return false;
    {
        const GlobalLockGuard lock(memory.get());
        if (!lock.data())
            return false;
        std::memcpy(lock.data(), text.data(), text.size() * sizeof(wchar_t));
        static_cast<wchar_t*>(lock.data())[text.size()] = L'\0';
    }
    const ClipboardSession clipboard(owner, attempts);
    if (!clipboard.open())
        return false;
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_UNICODETEXT, memory.get()))
        return false;
    (void)memory.release(); // the clipboard owns it now
    return true;
}

} // namespace gui::win32
