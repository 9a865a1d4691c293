#pragma once

#include "gui/keys.h"

#include "win32_api.h"

#include <optional>

namespace gui::win32 {

// A WM_KEYDOWN as the layer knows keys; nothing for a key whose character follows in a WM_CHAR
// (the press is described then).
std::optional<KeyPress> KeyPressOfKeyDown(WPARAM vk);

// A typed character, from WM_CHAR (surrogate pairs joined).
KeyPress KeyPressOfChar(char32_t ch);

bool KeyIsDown(int vk);

// The virtual-key code of a key without a character; none for a character, a modifier or
// another key.
std::optional<UINT> VirtualKeyOf(Key key);

} // namespace gui::win32
