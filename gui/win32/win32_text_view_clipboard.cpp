// Win32 backend: the text view's clipboard operations.
// [x] Cut, Copy, Paste, Clear as CF_UNICODETEXT  [x] read-only views copy only
// [x] pasted line breaks become "\r\n"  [x] pasting stops at the limit

#include "win32_scoped.h"
#include "win32_text_view.h"

#include <cstring>

namespace gui::win32 {

namespace {
// The program's text breaks lines with "\r\n" only; so does what the user pastes into it.
std::wstring WithLineBreaks(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            out += L"\r\n";
            ++i;
        } else if (c == L'\r' || c == L'\n') {
            out += L"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring ClipboardText(HWND owner) {
    const ClipboardSession clipboard(owner);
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
} // namespace

void TextView::copy() const {
    if (!model_.hasSelection())
        return;
    const std::wstring_view text = model_.selectedText();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory)
        return;
    {
        const GlobalLockGuard lock(memory.get());
        if (!lock.data())
            return;
        std::memcpy(lock.data(), text.data(), text.size() * sizeof(wchar_t));
        static_cast<wchar_t*>(lock.data())[text.size()] = L'\0';
    }
    const ClipboardSession clipboard(hwnd_);
    if (!clipboard.open())
        return;
    ::EmptyClipboard();
    if (::SetClipboardData(CF_UNICODETEXT, memory.get()))
        (void)memory.release(); // the clipboard owns it now
}

void TextView::cut() {
    copy();
    clear();
}

void TextView::paste() {
    if (readOnly())
        return;
    const std::wstring text = WithLineBreaks(ClipboardText(hwnd_));
    if (!text.empty())
        replaceByUser(text, TextViewModel::Undo::Separate);
}

void TextView::clear() {
    if (!readOnly() && model_.hasSelection())
        replaceByUser({}, TextViewModel::Undo::Separate);
}

} // namespace gui::win32
