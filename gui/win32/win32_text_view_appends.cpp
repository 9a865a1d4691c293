// Win32 backend: the text view's owner side: the whole text, and appends shown once a frame.
// [x] text held once: what is shown in the model, what is not yet shown after it
// [x] an append costs its own length  [x] a caret at the end follows appends; any other caret,
// the selection and the lines on screen stay  [x] a new text drops what was still to be shown

#include "win32_text_view.h"

#include <utility>

namespace gui::win32 {

std::wstring TextView::text() const {
    std::wstring whole;
    whole.reserve(model_.size() + appended_.size());
    whole += model_.text();
    whole += appended_;
    return whole;
}

wchar_t TextView::lastChar() const {
    if (!appended_.empty())
        return appended_.back();
    return model_.size() ? model_.text().back() : L'\0';
}

void TextView::setText(std::wstring_view text) {
    appended_ = {};
    model_.setText(text);
    topLine_ = 0;
    xOffset_ = 0;
    goalX_ = -1;
    afterChange();
}

void TextView::append(std::wstring_view text) {
    appended_ += text;
}

// The appended text joins the model in one piece, at the end, and can not be undone. The lines
// on screen stay unless the caret follows the text down.
void TextView::showAppended() {
    if (appended_.empty())
        return;
    const std::wstring text = std::exchange(appended_, {});
    const size_t end = model_.size();
    const size_t anchor = model_.anchor();
    const size_t caret = model_.caret();
    model_.select(end, end);
    model_.replaceSelection(text, TextViewModel::Undo::Forget);
    goalX_ = -1;
    if (anchor == end && caret == end) {
        afterChange();
        return;
    }
    model_.select(anchor, caret);
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    notify(EN_CHANGE);
}

} // namespace gui::win32
