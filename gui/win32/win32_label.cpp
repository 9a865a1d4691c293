// Win32 backend: labels.
// [x] one line, or several split at "\r\n"  [x] alignment  [x] text colour
// [x] opaque background (own colour or the window's)  [x] never focused, clicks pass through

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

    // A caption is never cut off or wrapped where the layout meant one line: where the
    // platform's font is wider than the layout allows, the size steps down until every line
    // fits (to no less than 8 units).
    int layoutFontSize() const override {
        const UINT dpi = window_.dpi();
        const int width = ScaleForDpi(bounds().width, dpi);
        std::wstring text = Widen(caption_);
        int size = fontSize();
        const WindowDc windowDc(hwnd_);
        const HDC dc = windowDc.get();
        if (!dc)
            return size;
        for (; size > 8; --size) {
            const SelectedObject font(dc, window_.font(size, bold()));
            bool fits = true;
            for (std::size_t start = 0; start <= text.size();) {
                std::size_t end = text.find(L"\r\n", start);
                if (end == std::wstring::npos)
                    end = text.size();
                SIZE extent{};
                ::GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start),
                                        &extent);
                fits = fits && extent.cx <= width;
                start = end + 2;
            }
            if (fits)
                break;
        }
        return size;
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
