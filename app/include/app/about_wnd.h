#pragma once

#include "gui/window.h"
#include "vardelume/version.h"

#include <string_view>

namespace vardelume {

// The about window: banner, icon and notice. It opens first as the start-up screen and hands
// over to the main window when its timer runs out; the About command shows it again.
class AboutWnd : public gui::Window {
public:
    const gui::WindowSettings& Settings() const override;
    bool IsEventImplemented(std::string_view name) const override;

    gui::Control& Canvas1() const { return ControlNamed("Canvas1"); }
    gui::Control& Canvas2() const { return ControlNamed("Canvas2"); }
    gui::Control& StaticText1() const { return ControlNamed("StaticText1"); }
    gui::Timer& Timer1() const { return TimerNamed("Timer1"); }

    void Timer1_Action(gui::Timer& timer);
    bool Event_KeyDown(std::string_view key) override;
    bool Event_MouseDown(int x, int y) override;

    static constexpr int kHandOverMs = 4000;

protected:
    void CreateControls() override;
};

// The notice under the icon, with the program's short version ("3.0").
inline constexpr std::string_view kAboutNotice =
    "Vardelume " VARDELUME_SHORT_VERSION " \u00b7 Halvard Numerics";

namespace shared {
AboutWnd& AboutWnd();
} // namespace shared

} // namespace vardelume
