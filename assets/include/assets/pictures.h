#pragma once

#include "gui/picture.h"

#include <string_view>

namespace vardelume {

// The program icon's picture, which also stands in for the window icon where the desktop's icon
// theme has none.
inline constexpr std::string_view kIconPictureFile = "icon2.png";

// The program's pictures, each read by file name on first use and kept for the rest of the run.
gui::Picture Rtitle1();  // "Rtitle.png", the title banner
gui::Picture icon2();    // "icon2.png", the program icon
gui::Picture Question(); // "Question.jpg", the citation picture

} // namespace vardelume
