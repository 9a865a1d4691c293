#pragma once

#include <string>

namespace gui {

// Who the program is, as the desktop knows it. The program names itself (ProgramIdentity in
// entry.h); the backend carries the names out: the message boxes' title, the application's name,
// the desktop entry that the windows belong to, their icon and where installed pictures lie.
struct Identity {
    std::string name{};            // the application's name; the message boxes' title
    std::string desktopFileName{}; // the desktop entry, without ".desktop"
    std::string iconName{};        // the program's icon in the desktop's icon theme
    std::string iconPicture{};     // the shipped picture that stands in where the theme has none
    std::string picturesFolder{};  // the installed pictures, after those beside the executable
};

// The backend's entry point sets the identity before the toolkit starts; a test process that
// sets none has every name empty.
void SetIdentity(Identity identity);
const Identity& CurrentIdentity();

} // namespace gui
