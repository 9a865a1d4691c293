#pragma once

// Shared pieces of the Win32 backend: the Windows headers, RAII owners for native handles,
// text conversion and the backend's private window messages. Not part of the GUI layer's API.

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace gui::win32 {

// Private messages of the backend's windows.
constexpr UINT kMsgRunTask = WM_APP + 1;
// A control's press asked for by an assistive program, carried out from the message loop.
constexpr UINT kMsgAssistantPress = WM_APP + 2;

template <class H, auto Release> struct HandleDeleter {
    using pointer = H;
    void operator()(H handle) const noexcept {
        if (handle)
            Release(handle);
    }
};

inline void DeleteGdiObject(HGDIOBJ object) {
    ::DeleteObject(object);
}
inline void DestroyMenuHandle(HMENU menu) {
    ::DestroyMenu(menu);
}
inline void DestroyWindowHandle(HWND hwnd) {
    ::DestroyWindow(hwnd);
}

using UniqueFont =
    std::unique_ptr<std::remove_pointer_t<HFONT>, HandleDeleter<HFONT, DeleteGdiObject>>;
using UniqueBrush =
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, HandleDeleter<HBRUSH, DeleteGdiObject>>;
using UniqueBitmap =
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, HandleDeleter<HBITMAP, DeleteGdiObject>>;
using UniqueMenu =
    std::unique_ptr<std::remove_pointer_t<HMENU>, HandleDeleter<HMENU, DestroyMenuHandle>>;
using UniqueWindow =
    std::unique_ptr<std::remove_pointer_t<HWND>, HandleDeleter<HWND, DestroyWindowHandle>>;

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// COLORREF of a layer colour.
inline COLORREF ToColorRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The module of the executable; window classes are registered on it.
HINSTANCE Instance();

} // namespace gui::win32
