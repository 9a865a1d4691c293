#include "app/about_wnd.h"

#include "assets/pictures.h"
#include "main_window/window1.h"

#include "gui/shared_instance.h"

#include <array>

namespace vardelume {

const gui::WindowSettings& AboutWnd::Settings() const {
    static const gui::WindowSettings settings{
        .width = 300,
        .height = 150,
        .type = gui::FrameType::ModalDialog,
        .title = "Untitled",
        .hasCloseButton = false,
        .hasMaximizeButton = false,
        .hasMinimizeButton = true,
        .resizeable = false,
        .visible = true,
        .backgroundColor = gui::Color{0xFFFFFF},
        .menuBarVisible = true,
    };
    return settings;
}

void AboutWnd::CreateControls() {
    using Row = gui::ControlRow<AboutWnd>;
    static const std::array<Row, 3> rows{{
        {{.kind = gui::ControlKind::Canvas, .name = "Canvas1", .bounds = {14, 7, 275, 24},
          .tabIndex = 0, .tabStop = true, .accessibleName = "Vardelume"},
         &Rtitle1},
        {{.kind = gui::ControlKind::Canvas, .name = "Canvas2", .bounds = {116, 49, 64, 64},
          .tabIndex = 1, .accessibleName = "Vardelume icon"},
         &icon2},
        {{.kind = gui::ControlKind::Label, .name = "StaticText1", .bounds = {14, 122, 272, 18},
          .text = kAboutNotice, .fontSize = 9, .align = gui::Align::Center,
          .textColor = gui::Color{0x000000}, .backColor = gui::Color{0xFFFFFF}, .tabIndex = 2}},
    }};
    CreateControlsFrom<AboutWnd>(rows);
    gui::Timer& timer = AddTimer("Timer1", {.periodMs = kHandOverMs, .singleShot = true});
    timer.onAction = [this, &timer] { Timer1_Action(timer); };
    timer.Start();
}

bool AboutWnd::IsEventImplemented(std::string_view name) const {
    return name == "KeyDown" || name == "MouseDown" || name == "Layout" ||
           name == "CreateControls";
}

// The start-up screen is hidden, not closed: it stays for the About command to show again.
void AboutWnd::Timer1_Action(gui::Timer&) {
    shared::AboutWnd().Hide();
    shared::Window1().Show();
}

bool AboutWnd::Event_KeyDown(std::string_view) {
    Close();
    return false;
}

bool AboutWnd::Event_MouseDown(int, int) {
    Close();
    return false;
}

namespace shared {
vardelume::AboutWnd& AboutWnd() { return gui::SharedInstance<vardelume::AboutWnd>(); }
} // namespace shared

} // namespace vardelume
