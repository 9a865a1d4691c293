// Win32 backend: group boxes: a framed caption beneath the radio buttons it holds (which stay
// children of the window, placed in window coordinates).

#include "win32_control.h"
#include "win32_scoped.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32GroupBox final : public Win32Control {
  public:
    Win32GroupBox(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32Control(window, owner, settings) {
        create(WC_BUTTONW, BS_GROUPBOX | (settings.visible ? WS_VISIBLE : 0), 0, settings.text);
    }

    // The frame never takes a click: presses go to what lies beneath, as over a label.
    // The frame paints only its border and caption, so its inside is filled with the
    // window's background first; otherwise whatever was on screen before shows through.
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_NCHITTEST)
            return HTTRANSPARENT;
        if (msg == WM_PAINT) {
            RECT client{};
            ::GetClientRect(hwnd_, &client);
            if (const WindowDc dc(hwnd_); dc.get())
                ::FillRect(dc.get(), &client, window_.backgroundBrush());
        }
        return callDefault(msg, wp, lp);
    }
};
} // namespace

std::unique_ptr<Win32Control> MakeGroupBox(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32GroupBox>(w, o, s);
}

} // namespace gui::win32
