// Win32 backend: how buttons learn that the pointer rests on them or leaves them, at the
// system's hover pace.

#include "win32_control.h"

namespace gui::win32 {

namespace {
constexpr DWORD kHighlightAfterMs = 50;

void Track(HWND hwnd, DWORD flags, DWORD hoverMs) {
    TRACKMOUSEEVENT track{sizeof(track), flags, hwnd, hoverMs};
    ::TrackMouseEvent(&track);
}
} // namespace

// A themed button asks for hover and leave tracking with a hover time of a millisecond, unless
// tracking for it is on already. Where the system finds the pointer by polling (wine), that
// poll then runs a hundred times a second for as long as the pointer rests on the button: a
// program that looks idle and is not. So the button finds tracking of ours on: a short hover
// for its highlight, then leave tracking alone, polled at the system's hover pace.
LRESULT Win32Control::withGentlePointerTracking(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
        if (!::TrackMouseEvent(&query) || query.hwndTrack != hwnd_ ||
            !(query.dwFlags & (TME_HOVER | TME_LEAVE)))
            Track(hwnd_, TME_HOVER | TME_LEAVE, kHighlightAfterMs);
        break;
    }
    case WM_MOUSEHOVER: {
        const LRESULT result = callDefault(msg, wp, lp);
        Track(hwnd_, TME_LEAVE, HOVER_DEFAULT);
        return result;
    }
    default:
        break;
    }
    return callDefault(msg, wp, lp);
}

} // namespace gui::win32
