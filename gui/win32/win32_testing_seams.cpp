// Win32 backend: settings that only tests change (the DPI override), linked into tests alone.

#include "win32_testing_seams.h"

#include "win32_dpi.h"

namespace gui::testing {

void SetDpiOverride(UINT dpi) {
    win32::DpiOverride() = dpi;
}

} // namespace gui::testing
