#pragma once

#include "win32_api.h"

#include <map>
#include <utility>

namespace gui::win32 {

// Layout units (pixels at 96 DPI) to device pixels: the one place where the backend scales.
int ScaleForDpi(int units, UINT dpi);
// Device pixels back to layout units (pointer positions reported to the program).
int UnscaleForDpi(int pixels, UINT dpi);

// The DPI a window is laid out for: the system's per-monitor value, or the test override.
UINT DpiOf(HWND hwnd);
// The DPI that replaces the system's for windows made from now on (e.g. 120 for 125 %, 144 for
// 150 %); 0, the program's value, for none.
UINT& DpiOverride();

// Declares per-monitor (v2) DPI awareness when the manifest has not done so already.
void EnablePerMonitorDpiAwareness();

// The user-interface fonts of one window at one DPI, made on first use and owned here.
class FontSet {
  public:
    explicit FontSet(UINT dpi) : dpi_(dpi) {}
    HFONT get(int emHeight, bool bold);
    UINT dpi() const { return dpi_; }

  private:
    UINT dpi_;
    std::map<std::pair<int, bool>, UniqueFont> fonts_;
};

} // namespace gui::win32
