/*
 * Runs a window's mouse-down handler through Dispatch; a window closed by that handler counts as
 * having used up the press.
 */
#include "gui/mouse.h"

#include "gui/dispatch.h"
#include "gui/window.h"

namespace gui {

bool HandleMouseDown(Window& window, int x, int y) {
    if (window.Closed() || !window.IsEventImplemented("MouseDown"))
        return false;
    bool usedUp = false;
    Dispatch([&] { usedUp = window.Event_MouseDown(x, y); });
    return usedUp || window.Closed();
}

} // namespace gui
