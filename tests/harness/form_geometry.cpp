// Prints the facts of the program's windows that the scripted sessions need, as a shell file:
// the main window's title and content size and each control's kind and bounds, in layout units,
// the about window's title and hand-over period, and the message boxes' title. It reads them
// from the windows and the identity as the program builds them, so the scripts' clicks and
// waits follow the program.
// tests/harness/form_geometry.sh is its output; the harness_form_geometry test fails when the
// two differ.
//   form_geometry > tests/harness/form_geometry.sh
#include "app/about_wnd.h"
#include "app/startup.h"
#include "assets/identity.h"
#include "main_window/window1.h"

#include "gui/testing/driver.h"
#include "gui/window.h"

#include <cstdio>
#include <string>

namespace {

const char* KindName(gui::ControlKind kind) {
    switch (kind) {
    case gui::ControlKind::PushButton:
        return "PushButton";
    case gui::ControlKind::RadioButton:
        return "RadioButton";
    case gui::ControlKind::TextField:
        return "TextField";
    case gui::ControlKind::TextArea:
        return "TextArea";
    case gui::ControlKind::Label:
        return "Label";
    case gui::ControlKind::GroupBox:
        return "GroupBox";
    case gui::ControlKind::Rectangle:
        return "Rectangle";
    case gui::ControlKind::Canvas:
        return "Canvas";
    }
    return "Unknown";
}

// The titles hold no quote, dollar sign or backslash; a double-quoted shell word keeps them.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

int main(int argc, char** argv) {
    gui::testing::InitToolkit(argc, argv);
    vardelume::EarlyStartup();
    const vardelume::Window1& form = vardelume::shared::Window1();
    const vardelume::AboutWnd& about = vardelume::shared::AboutWnd();
    const gui::WindowSettings& settings = form.Settings();

    std::printf("# shellcheck shell=bash\n"
                "# Written by tests/harness/form_geometry.cpp from the program's own windows; "
                "do not edit:\n"
                "# the harness_form_geometry test fails when it is out of date and gives the "
                "command that\n"
                "# writes it again. The main window's title and content area, and each "
                "control's kind,\n"
                "# left, top, width and height, in layout units (96 per inch); the about "
                "window's title\n# and hand-over period (ms), and the message boxes' title.\n");
    std::printf("FORM_TITLE=%s\n", Quoted(settings.title).c_str());
    std::printf("FORM_WIDTH=%d\n", settings.width);
    std::printf("FORM_HEIGHT=%d\n", settings.height);
    std::printf("ABOUT_TITLE=%s\n", Quoted(about.Settings().title).c_str());
    std::printf("ABOUT_HANDOVER_MS=%d\n", vardelume::AboutWnd::kHandOverMs);
    std::printf("MESSAGE_TITLE=%s\n", Quoted(vardelume::DesktopIdentity().name).c_str());
    std::printf("declare -gA FORM_CONTROL=(\n");
    for (const auto& control : form.Controls()) {
        const gui::Rect& r = control->Bounds();
        std::printf("    [%s]=\"%s %d %d %d %d\"\n", control->Name().c_str(),
                    KindName(control->Kind()), r.left, r.top, r.width, r.height);
    }
    std::printf(")\n");
    std::fflush(stdout);
    gui::CloseAllWindows();
    gui::testing::ProcessEvents(0);
    return std::ferror(stdout) ? 1 : 0;
}
