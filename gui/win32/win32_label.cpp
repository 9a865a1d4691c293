// Win32 backend: labels on the system's STATIC control: one line or several, opaque, never
// focused, drawn at the size the layer fits the caption to; clicks pass through.

#include "gui/caption_fit.h"

#include "win32_control.h"
#include "win32_scoped.h"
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
        caption_ = settings.text;
        create(WC_STATICW, SS_NOPREFIX | align | (settings.visible ? WS_VISIBLE : 0), 0,
               settings.text);
    }

    // Every caption is fitted, not only the first: the size follows the text.
    void setText(std::string_view text) override {
        caption_ = text;
        Win32Control::setText(text);
        if (hwnd_)
            ::SendMessageW(hwnd_, WM_SETFONT,
                           reinterpret_cast<WPARAM>(window_.font(layoutFontSize(), bold())), TRUE);
    }

    // Measured in device pixels, against the width the layout gives at the window's DPI.
    int layoutFontSize() const override {
        const WindowDc windowDc(hwnd_);
        const HDC dc = windowDc.get();
        if (!dc)
            return fontSize();
        return FittedCaptionSize(caption_, fontSize(), ScaleForDpi(bounds().width, window_.dpi()),
                                 [this, dc](std::string_view line, int size) {
                                     const SelectedObject font(dc, window_.font(size, bold()));
                                     const std::wstring wide = Widen(line);
                                     SIZE extent{};
                                     ::GetTextExtentPoint32W(
                                         dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
                                     return static_cast<int>(extent.cx);
                                 });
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

  private:
    std::string caption_;
};
} // namespace

std::unique_ptr<Win32Control> MakeLabel(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32Label>(w, o, s);
}

} // namespace gui::win32
