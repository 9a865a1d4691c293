#include "main_window/window1.h"

#include "gui/dialogs.h"

namespace vardelume {

// The author credit shows while the pointer is over the icon; it starts out shown.
void Window1::Canvas2_MouseEnter(gui::Control&) { cTxt().SetVisible(true); }

void Window1::Canvas2_MouseExit(gui::Control&) { cTxt().SetVisible(false); }

bool Window1::Canvas3_MouseDown(gui::Control&, int, int) {
    gui::ShowMessage(kCitation);
    return false;
}

} // namespace vardelume
