// Win32 backend: the text view's clipboard operations.

#include "win32_clipboard.h"
#include "win32_text_view.h"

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
} // namespace

void TextView::copy() const {
    if (model_.hasSelection())
        WriteClipboardText(hwnd_, AsWide(model_.selectedText()));
}

void TextView::cut() {
    copy();
    clear();
}

void TextView::paste() {
    if (readOnly())
        return;
    const std::wstring text = WithLineBreaks(ReadClipboardText(hwnd_));
    if (!text.empty())
        replaceByUser(text, TextModel::Undo::Separate);
}

void TextView::clear() {
    if (!readOnly() && model_.hasSelection())
        replaceByUser({}, TextModel::Undo::Separate);
}

} // namespace gui::win32
