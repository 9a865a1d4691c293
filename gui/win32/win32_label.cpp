// Win32 backend: labels.
// [x] one line, or several split at "\r\n"  [x] alignment  [x] text colour
// [x] opaque background (own colour or the window's)  [x] never focused, clicks pass through

#include "win32_control.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32Label final : public Win32Control {
  public:
    Win32Label(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32Control(window, owner, settings) {
        const DWORD align =
            settings.multiline ? AlignStyle(settings.align, SS_LEFT, SS_CENTER, SS_RIGHT)
                               : AlignStyle(settings.align, SS_LEFTNOWORDWRAP, SS_CENTER, SS_RIGHT);
        create(WC_STATICW, SS_NOPREFIX | align | (settings.visible ? WS_VISIBLE : 0), 0,
               settings.text);
    }

    HBRUSH onCtlColor(HDC dc) override {
        ::SetTextColor(dc, textColor_ ? *textColor_ : ::GetSysColor(COLOR_WINDOWTEXT));
        if (backColor_) {
            ::SetBkColor(dc, *backColor_);
            return backBrush_.get();
        }
        ::SetBkColor(dc, window_.backgroundColor());
        return window_.backgroundBrush();
    }
};
} // namespace

std::unique_ptr<Win32Control> MakeLabel(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32Label>(w, o, s);
}

} // namespace gui::win32
