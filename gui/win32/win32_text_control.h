#pragma once

#include "win32_control.h"

namespace gui::win32 {

//--- Text controls (text field, text area): what the layer asks of them for the keyboard.
class Win32TextControl : public Win32Control {
  public:
    void selectAll() override;
    std::size_t insertionPoint() const override;
    TextState textState() const override;           // win32_edit_commands.cpp
    void editCommand(EditCommand command) override; // win32_edit_commands.cpp

  protected:
    using Win32Control::Win32Control;
};

} // namespace gui::win32
