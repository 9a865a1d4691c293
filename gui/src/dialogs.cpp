#include "gui/dialogs.h"

#include "gui/backend.h"
#include "gui/window.h"

namespace gui {

namespace {
long beeps = 0;

// The owner of a message box: the active window, else the newest one on screen.
Window* FrontWindow() {
    Window* front = nullptr;
    for (Window* w : OpenWindows()) {
        if (w->Closed())
            continue;
        if (w->Active())
            return w;
        if (w->Visible())
            front = w;
    }
    return front;
}
} // namespace

void ShowMessage(std::string_view text) { Backend().showMessage(FrontWindow(), text); }

void Beep() {
    ++beeps;
    Backend().beep();
}

long BeepCount() { return beeps; }

} // namespace gui
