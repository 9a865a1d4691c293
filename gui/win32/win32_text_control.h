#pragma once

#include "win32_control.h"

#include <string>

namespace gui::win32 {

//--- Text controls (text field, text area): the key filter on the EDIT control.
class Win32TextControl : public Win32Control {
  protected:
    Win32TextControl(Win32Window& window, Control& owner, const ControlSettings& settings,
                     bool multiline);
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    // Whether a character that passed the key filter may be typed (the field's mask).
    virtual bool acceptsTyped(wchar_t ch) const {
        (void)ch;
        return true;
    }

  private:
    LRESULT onKeyDown(WPARAM vk, LPARAM lp);
    LRESULT onChar(WPARAM ch, LPARAM lp);
    // Asks the program's key handler; false when this control was destroyed meanwhile.
    bool askKeyHandler(const std::string& key, bool& swallowed);

    bool multiline_;
    wchar_t charToSwallow_ = 0; // the WM_CHAR of a key already judged at its key-down
    wchar_t highSurrogate_ = 0;
};

} // namespace gui::win32
