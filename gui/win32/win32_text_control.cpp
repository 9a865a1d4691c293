// Win32 backend: what text fields and the text area share: select all, and where a typed
// character goes, for the layer's mask.

#include "win32_text_control.h"

namespace gui::win32 {

void Win32TextControl::selectAll() {
    if (hwnd_)
        ::SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

std::size_t Win32TextControl::insertionPoint() const {
    DWORD start = 0;
    if (hwnd_)
        ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

} // namespace gui::win32
