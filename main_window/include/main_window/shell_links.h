#pragma once

#include "gui/menu.h"
#include "gui/window.h"

#include <functional>

namespace vardelume {

// What the main window uses of the application shell. The shell installs these at start-up, so
// the main window needs nothing of the shell's code to build.
struct ShellLinks {
    std::function<gui::Window&()> aboutWnd;       // the about window's shared instance
    std::function<gui::MenuItem&()> aboutMenuItem; // the About item of the menu bar
};

void SetShellLinks(ShellLinks links);
const ShellLinks& Shell();

} // namespace vardelume
