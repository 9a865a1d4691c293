// Win32 backend: modal message boxes with exactly their text, titled with the application's
// name, and the beep.

#include "gui/identity.h"
#include "gui/window.h"

#include "win32_backend.h"
#include "win32_message_loop.h"
#include "win32_window.h"

namespace gui::win32 {

// Deferred text is shown first: the box's own message loop would not bring it up to date.
void Win32Backend::showMessage(Window* owner, std::string_view text) {
    FlushDeferredUpdates();
    HWND parent = owner ? NativeOf(*owner).hwnd() : nullptr;
    ::MessageBoxW(parent, Widen(text).c_str(), Widen(CurrentIdentity().name).c_str(),
                  static_cast<UINT>(MB_OK | (parent ? MB_APPLMODAL : MB_TASKMODAL)));
}

void Win32Backend::beep() {
    ::MessageBeep(MB_OK);
}

} // namespace gui::win32
