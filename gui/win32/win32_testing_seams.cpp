// Win32 backend: settings that only tests change, linked into tests alone.
// [x] the DPI override  [ ] a DPI change while windows are open (they keep the DPI they were made
// with)

#include "win32_testing_seams.h"

#include "win32_dpi.h"

namespace gui::testing {

void SetDpiOverride(UINT dpi) {
    win32::DpiOverride() = dpi;
}

} // namespace gui::testing
