// Win32 backend: push buttons: caption, default mark, and Action on a click, Space or Return.

#include "win32_control.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32PushButton final : public Win32Control {
  public:
    Win32PushButton(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32Control(window, owner, settings) {
        // The layer leaves the mark on one button only (DefaultButton).
        const DWORD style = (settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                            (settings.visible ? WS_VISIBLE : 0);
        create(WC_BUTTONW, style, 0, settings.text);
    }

    // Pressed from the keyboard (Return) as by a click.
    void press() override {
        ::SendMessageW(window_.hwnd(), WM_COMMAND, MAKEWPARAM(id(), BN_CLICKED),
                       reinterpret_cast<LPARAM>(hwnd_));
    }

  protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        return withGentlePointerTracking(msg, wp, lp);
    }

  public:
    void onCommand(UINT code) override {
        if (code != BN_CLICKED)
            return;
        owner_.RaiseAction();
    }
};
} // namespace

std::unique_ptr<Win32Control> MakePushButton(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32PushButton>(w, o, s);
}

} // namespace gui::win32
