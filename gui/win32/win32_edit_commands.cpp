// Win32 backend: Undo, Cut, Copy, Paste and Clear on the text controls by their own operations,
// and what they report for the layer's availability rule (edit_commands.h).

#include "win32_backend.h"
#include "win32_clipboard.h"
#include "win32_message_loop.h"
#include "win32_text_control.h"
#include "win32_window.h"

namespace gui::win32 {

bool Win32Backend::clipboardHasText(Window& window) {
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) &&
           !ReadClipboardText(NativeOf(window).hwnd()).empty();
}

// Appends still waiting are shown first: the selection and the undo buffer are the control's.
TextState Win32TextControl::textState() const {
    if (!hwnd_)
        return {};
    FlushDeferredUpdates();
    DWORD start = 0, end = 0;
    ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {.readOnly = (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY) != 0,
            .selection = start != end,
            .undoAvailable = ::SendMessageW(hwnd_, EM_CANUNDO, 0, 0) != 0};
}

void Win32TextControl::editCommand(EditCommand command) {
    if (!hwnd_)
        return;
    FlushDeferredUpdates();
    switch (command) {
    case EditCommand::Undo:
        ::SendMessageW(hwnd_, WM_UNDO, 0, 0);
        break;
    case EditCommand::Cut:
        ::SendMessageW(hwnd_, WM_CUT, 0, 0);
        break;
    case EditCommand::Copy:
        ::SendMessageW(hwnd_, WM_COPY, 0, 0);
        break;
    case EditCommand::Paste:
        ::SendMessageW(hwnd_, WM_PASTE, 0, 0);
        break;
    case EditCommand::Clear:
        ::SendMessageW(hwnd_, WM_CLEAR, 0, 0);
        break;
    case EditCommand::None:
        break;
    }
}

} // namespace gui::win32
