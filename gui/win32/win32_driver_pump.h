#pragma once

#include "gui/control.h"

#include "win32_control.h"

namespace gui::win32 {

// The driver's turn of the event loop: every waiting message, as the real loop handles it.
void DriverPump();
Win32Control& NativeControlOf(Control& control);

} // namespace gui::win32
