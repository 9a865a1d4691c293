#pragma once

#include "gui/menu.h"

namespace vardelume {

// The application's one menu bar: File, Edit (with About at its end) and two empty entries.
class Menu : public gui::MenuBar {
public:
    Menu();

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
};

namespace shared {
// Built on the first call; lives for the whole run.
Menu& Menu();
} // namespace shared

// The About item, found by name in the application's menu bar.
gui::MenuItem& AppleAboutVardelume();

} // namespace vardelume
