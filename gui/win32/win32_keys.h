#pragma once

#include "win32_api.h"

#include <optional>
#include <string>

namespace gui::win32 {

// The key text the program sees for a WM_KEYDOWN: Backspace "\x08", Tab "\x09", Return "\r",
// Escape "\x1b", Delete "\x7f", any other key without a character "\x1f". Nothing for
// modifier keys and for keys whose character comes with the following WM_CHAR.
std::optional<std::string> KeyTextOfKeyDown(WPARAM vk);

// Shift+Insert, Ctrl+Insert and Shift+Delete: the system's clipboard chords of text controls.
bool IsClipboardChord(WPARAM vk);

bool KeyIsDown(int vk);

} // namespace gui::win32
