// Win32 backend: the text view's clipboard operations.

#include "win32_clipboard.h"
#include "win32_text_view.h"

namespace gui::win32 {

// Moves text between the selection and the clipboard; edits go through replaceByUser, each as a
// Separate undo step.
void TextView::copy() const {
    if (model_.hasSelection())
        WriteClipboardText(hwnd_, AsWide(model_.selectedText()));
}

// In a read-only view this still copies: only clear checks readOnly, so the text stays.
void TextView::cut() {
    copy();
    clear();
}

void TextView::paste() {
    if (readOnly())
        return;
    const std::u16string text = WithLineBreaks(AsUtf16(ReadClipboardText(hwnd_)));
    if (!text.empty())
        replaceByUser(AsWide(text), TextModel::Undo::Separate);
}

void TextView::clear() {
    if (!readOnly() && model_.hasSelection())
        replaceByUser({}, TextModel::Undo::Separate);
}

} // namespace gui::win32
