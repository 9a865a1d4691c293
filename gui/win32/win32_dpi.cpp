// Win32 backend: DPI scaling (one scaling function, an override for tests) and the
// user-interface fonts per DPI.

#include "win32_dpi.h"

namespace gui::win32 {

int ScaleForDpi(int units, UINT dpi) {
    return ::MulDiv(units, static_cast<int>(dpi), 96);
}

int UnscaleForDpi(int pixels, UINT dpi) {
    return ::MulDiv(pixels, 96, static_cast<int>(dpi == 0 ? 96 : dpi));
}

// Testing 125 % and 150 % scaling needs no special display: an override of 120 or 144 lays every
// window made afterwards out as on such a monitor (sizes, fonts and the choice of @2x pictures
// follow). Only the tests set it (gui::testing::SetDpiOverride); the program keeps 0.
UINT& DpiOverride() {
    static UINT dpi = 0;
    return dpi;
}

UINT DpiOf(HWND hwnd) {
    if (const UINT forced = DpiOverride())
        return forced;
    const UINT dpi = hwnd ? ::GetDpiForWindow(hwnd) : ::GetDpiForSystem();
    return dpi ? dpi : 96;
}

// The shipped executable declares the awareness in its manifest; test programs have none, so
// the same is asked for here. Looked up at run time: older systems lack the call.
void EnablePerMonitorDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (!user32)
        return;
    auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (set)
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// The face is the system's message font at this DPI; the em height is the control's font size.
HFONT FontSet::get(int emHeight, bool bold) {
    auto& slot = fonts_[{emHeight, bold}];
    if (!slot) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        LOGFONTW font{};
        if (::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                         dpi_))
            font = metrics.lfMessageFont;
        else
            ::lstrcpynW(font.lfFaceName, L"Segoe UI", LF_FACESIZE);
        font.lfHeight = -ScaleForDpi(emHeight, dpi_);
        font.lfWidth = 0;
        font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = FALSE;
        font.lfUnderline = FALSE;
        font.lfQuality = CLEARTYPE_QUALITY;
        slot.reset(::CreateFontIndirectW(&font));
    }
    return slot.get();
}

} // namespace gui::win32
