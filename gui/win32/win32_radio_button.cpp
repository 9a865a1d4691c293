// Win32 backend: radio buttons, exclusive within their group box; Action only when the user
// chooses one (click, Space, the layer's arrow keys), never when the program sets it.

#include "win32_control.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
// BS_RADIOBUTTON, not the automatic kind: the backend keeps the exclusion itself, so that the
// program's setValue and the user's click differ only in the action being raised.
class Win32RadioButton final : public Win32Control {
  public:
    Win32RadioButton(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32Control(window, owner, settings) {
        bool firstOfGroup = true;
        for (const Win32Control* other : window.controls()) {
            if (other != this && other->kind() == ControlKind::RadioButton &&
                other->container() == container())
                firstOfGroup = false;
        }
        const DWORD style = BS_RADIOBUTTON | WS_TABSTOP | (firstOfGroup ? WS_GROUP : 0) |
                            (settings.visible ? WS_VISIBLE : 0);
        create(WC_BUTTONW, style, 0, settings.text);
        if (settings.selected)
            setValue(true);
    }

    bool value() const override {
        return hwnd_ && ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void setValue(bool value) override {
        if (!hwnd_)
            return;
        if (value) {
            for (Win32Control* other : window_.radioGroup(*this)) {
                if (other != this && other->hwnd())
                    ::SendMessageW(other->hwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        ::SendMessageW(hwnd_, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    }

  protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        return withGentlePointerTracking(msg, wp, lp);
    }

  public:
    // Chosen from the keyboard (the arrow keys) as by a click.
    void press() override { SelectRadioByUser(*this); }

    // Clicking the chosen button again raises the action again, as the system's buttons report
    // every click.
    void onCommand(UINT code) override {
        if (code == BN_CLICKED && !window_.movingFocus())
            SelectRadioByUser(*this);
    }
};
} // namespace

void SelectRadioByUser(Win32Control& radio) {
    radio.setValue(true);
    radio.owner().RaiseAction();
}

std::unique_ptr<Win32Control> MakeRadioButton(Win32Window& w, Control& o,
                                              const ControlSettings& s) {
    return std::make_unique<Win32RadioButton>(w, o, s);
}

} // namespace gui::win32
