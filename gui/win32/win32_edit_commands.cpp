// Win32 backend: Undo, Cut, Copy, Paste and Clear on the focused text control.
// [x] the control's own operations (no key filter)  [x] enabled as the EDIT control allows

#include "gui/window.h"

#include "win32_backend.h"
#include "win32_clipboard.h"
#include "win32_control.h"
#include "win32_message_loop.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
HWND FocusedTextControl(Window& window) {
    Win32Control* control = NativeOf(window).controlFromHwnd(::GetFocus());
    return control && control->isTextControl() ? control->hwnd() : nullptr;
}

bool HasSelection(HWND edit) {
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return start != end;
}
} // namespace

void Win32Backend::editCommand(Window& window, EditCommand command) {
    HWND edit = FocusedTextControl(window);
    if (!edit)
        return;
    FlushDeferredUpdates();
    switch (command) {
    case EditCommand::Undo:
        ::SendMessageW(edit, WM_UNDO, 0, 0);
        break;
    case EditCommand::Cut:
        ::SendMessageW(edit, WM_CUT, 0, 0);
        break;
    case EditCommand::Copy:
        ::SendMessageW(edit, WM_COPY, 0, 0);
        break;
    case EditCommand::Paste:
        ::SendMessageW(edit, WM_PASTE, 0, 0);
        break;
    case EditCommand::Clear:
        ::SendMessageW(edit, WM_CLEAR, 0, 0);
        break;
    case EditCommand::None:
        break;
    }
}

bool Win32Backend::editCommandAvailable(Window& window, EditCommand command) {
    HWND edit = FocusedTextControl(window);
    if (!edit)
        return false;
    FlushDeferredUpdates();
    const bool editable = (::GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) == 0;
    switch (command) {
    case EditCommand::Undo:
        return editable && ::SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
    case EditCommand::Cut:
    case EditCommand::Clear:
        return editable && HasSelection(edit);
    case EditCommand::Copy:
        return HasSelection(edit);
    case EditCommand::Paste:
        // Empty text on the clipboard is nothing to paste.
        return editable && ::IsClipboardFormatAvailable(CF_UNICODETEXT) &&
               !ReadClipboardText(NativeOf(window).hwnd()).empty();
    case EditCommand::None:
        break;
    }
    return false;
}

} // namespace gui::win32
