#pragma once

#include "win32_api.h"

#include <string>
#include <string_view>

namespace gui::win32 {

// The clipboard's Unicode text, read up to its first NUL and never past the end of the block.
// Empty when the clipboard holds no text or cannot be opened within ATTEMPTS tries 10 ms apart
// (another program may hold it for a moment).
std::wstring ReadClipboardText(HWND owner, int attempts = 1);

// Puts TEXT on the clipboard in place of what was there; false when that could not be done.
bool WriteClipboardText(HWND owner, std::wstring_view text, int attempts = 1);

} // namespace gui::win32
