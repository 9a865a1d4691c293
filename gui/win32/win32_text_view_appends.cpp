// Win32 backend: the text view's owner side: the whole text, and appends shown once a frame.

#include "win32_text_view.h"

namespace gui::win32 {

void TextView::setText(std::wstring_view text) {
    model_.setText(AsUtf16(text));
    afterNewText();
}

void TextView::setTextUtf8(std::string_view text) {
    model_.setTextUtf8(text);
    afterNewText();
}

void TextView::afterNewText() {
    xOffset_ = 0;
    goalX_ = -1;
    afterChange();
}

// The lines on screen stay unless the caret follows the text down (the model moves it then).
void TextView::showAppended() {
    const size_t caret = model_.caret();
    if (!model_.showAppended())
        return;
    goalX_ = -1;
    if (model_.caret() != caret) {
        afterChange();
        return;
    }
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    notify(EN_CHANGE);
}

} // namespace gui::win32
