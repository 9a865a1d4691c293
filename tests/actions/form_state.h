#pragma once

// The program's windows as a user can read them off the screen: each control of the main window
// with its text, whether it is shown and whether it takes input, the radio buttons, the focus,
// the distribution kind, which window is in front and the about window's state. One line per
// item, so that two states compare line by line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vardelume {
class Window1;
}

namespace form_actions {

std::vector<std::string> ObserveForm(vardelume::Window1& form);

// A text as one printable line: bytes outside printable ASCII as \xNN, a long text cut short
// with its length.
std::string Printable(std::string_view text, std::size_t keep = 200);

} // namespace form_actions
