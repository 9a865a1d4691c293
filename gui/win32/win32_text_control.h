#pragma once

#include "win32_control.h"

namespace gui::win32 {

//--- Text controls (text field, text area): what the layer asks of them for the keyboard.
class Win32TextControl : public Win32Control {
  public:
    void selectAll() override;
    std::size_t insertionPoint() const override;

  protected:
    using Win32Control::Win32Control;
};

} // namespace gui::win32
