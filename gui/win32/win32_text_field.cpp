// Win32 backend: single-line text fields.
// [x] alignment  [x] maxLength natively (typing and pasting)  [x] "#" mask: digits only, typed
// [x] colours  [x] key filter (win32_text_control.cpp)  [x] border

#include "win32_text_control.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32TextField final : public Win32TextControl {
  public:
    Win32TextField(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32TextControl(window, owner, settings, false), mask_(settings.mask) {
        const DWORD style = WS_TABSTOP | ES_AUTOHSCROLL |
                            AlignStyle(settings.align, ES_LEFT, ES_CENTER, ES_RIGHT) |
                            (settings.visible ? WS_VISIBLE : 0);
        create(WC_EDITW, style, WS_EX_CLIENTEDGE, settings.text);
        // No limit lifts the system's default one.
        const WPARAM limit =
            settings.maxLength > 0 ? static_cast<WPARAM>(settings.maxLength) : 0x7FFFFFFE;
        ::SendMessageW(hwnd_, EM_SETLIMITTEXT, limit, 0);
        placeCaretAtEnd();
    }

    // The caret goes after the new text, where the user continues typing.
    void setText(std::string_view text) override {
        Win32TextControl::setText(text);
        placeCaretAtEnd();
    }

  private:
    void placeCaretAtEnd() {
        if (hwnd_) {
            const auto end = static_cast<WPARAM>(::GetWindowTextLengthW(hwnd_));
            ::SendMessageW(hwnd_, EM_SETSEL, end, static_cast<LPARAM>(end));
        }
    }

    // The mask judges the place the character goes to: '#' takes a digit, nothing beyond the
    // mask's end. Pasted text and the program's own text are not masked.
    bool acceptsTyped(wchar_t ch) const override {
        if (mask_.empty())
            return true;
        DWORD start = 0;
        ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        if (start >= mask_.size())
            return false;
        return mask_[start] != '#' || (ch >= L'0' && ch <= L'9');
    }

    std::string mask_;
};
} // namespace

std::unique_ptr<Win32Control> MakeTextField(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32TextField>(w, o, s);
}

} // namespace gui::win32
