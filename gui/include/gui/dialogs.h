#pragma once

#include <string_view>

namespace gui {

// Shows one text in a modal message box owned by the front window; returns once dismissed.
void ShowMessage(std::string_view text);

// The system alert sound. Every beep of the program goes through here.
void Beep();
long BeepCount();

} // namespace gui
