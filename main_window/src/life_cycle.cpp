#include "main_window/shell_links.h"
#include "main_window/window1.h"

#include "gui/application.h"

namespace vardelume {

// Clear returns the form to the uniform shape from any state, radio buttons included.
void Window1::ClearBtn_Action(gui::Control&) {
    ShowUniformShape();
    EmptyEntries();
    ChooseUniformButton();
}

void Window1::Event_Open() { Shell().aboutWnd().Hide(); }

// Every activation brings the form into its uniform shape, keeping the drawn numbers and the
// typed bounds. The radio buttons and captions follow as well, so the form always shows the
// distribution that Calculate will draw (setting a radio button from here runs no handler).
void Window1::Event_Activate() {
    Shell().aboutWnd().Hide();
    ShowUniformShape();
    ChooseUniformButton();
}

void Window1::Event_EnableMenuItems() { Shell().aboutMenuItem().Enable(); }

void Window1::Event_Close() { gui::Quit(0); }

// Shows the about window without waiting for it; the command is not consumed.
bool Window1::AppleAboutVardelume_Action() {
    Shell().aboutWnd().Show();
    return false;
}

} // namespace vardelume
