// Win32 backend: single-line text fields on the system's EDIT control, holding at most the
// layer's length limit, typed or pasted (the layer's mask applies to typed characters).

#include "gui/control_settings.h"

#include "win32_text_control.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32TextField final : public Win32TextControl {
  public:
    Win32TextField(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32TextControl(window, owner, settings) {
        const DWORD style = WS_TABSTOP | ES_AUTOHSCROLL |
                            AlignStyle(settings.align, ES_LEFT, ES_CENTER, ES_RIGHT) |
                            (settings.visible ? WS_VISIBLE : 0);
        create(WC_EDITW, style, WS_EX_CLIENTEDGE, settings.text);
        ::SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(FieldLengthLimit(settings)),
                       0);
        placeCaretAtEnd();
    }

    // The caret goes after the new text, where the user continues typing.
    void setText(std::string_view text) override {
        Win32TextControl::setText(text);
        placeCaretAtEnd();
    }

  protected:
    // Ctrl+A, when the layer leaves it to the field, selects everything as in any text field;
    // not every EDIT control knows it.
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_CHAR && wp == 0x01) {
            selectAll();
            return 0;
        }
        return callDefault(msg, wp, lp);
    }

  private:
    void placeCaretAtEnd() {
        if (hwnd_) {
            const auto end = static_cast<WPARAM>(::GetWindowTextLengthW(hwnd_));
            ::SendMessageW(hwnd_, EM_SETSEL, end, static_cast<LPARAM>(end));
        }
    }

};
} // namespace

std::unique_ptr<Win32Control> MakeTextField(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32TextField>(w, o, s);
}

} // namespace gui::win32
