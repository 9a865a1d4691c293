#pragma once

#include "win32_api.h"

namespace gui::testing {

// Lays out the windows made from now on for `dpi` (120 for 125 %, 144 for 150 %) whatever the
// display's own; 0 gives the display its say again. Win32 tests only; the program never calls it.
void SetDpiOverride(UINT dpi);

} // namespace gui::testing
