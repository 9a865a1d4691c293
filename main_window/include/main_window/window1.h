#pragma once

#include "gui/window.h"
#include "sampling/request.h"

#include <cstdint>
#include <string_view>

namespace vardelume {

// The working window, "Random Number Generator": the whole form in twenty controls.
class Window1 : public gui::Window {
public:
    const gui::WindowSettings& Settings() const override;
    bool IsEventImplemented(std::string_view name) const override;

    // The distribution kind; none until the first activation chooses the uniform one.
    sampling::DistributionKind btn = sampling::DistributionKind::None;

    gui::Control& GroupBox1() const { return ControlNamed("GroupBox1"); }
    gui::Control& UBtn() const { return ControlNamed("UBtn"); }
    gui::Control& GBtn() const { return ControlNamed("GBtn"); }
    gui::Control& lowTxt() const { return ControlNamed("lowTxt"); }
    gui::Control& highTxt() const { return ControlNamed("highTxt"); }
    gui::Control& CalcBtn() const { return ControlNamed("CalcBtn"); }
    gui::Control& LowFld() const { return ControlNamed("LowFld"); }
    gui::Control& HighFld() const { return ControlNamed("HighFld"); }
    gui::Control& StaticText4() const { return ControlNamed("StaticText4"); }
    gui::Control& RandomFld() const { return ControlNamed("RandomFld"); }
    gui::Control& cTxt() const { return ControlNamed("cTxt"); }
    gui::Control& Canvas1() const { return ControlNamed("Canvas1"); }
    gui::Control& Canvas2() const { return ControlNamed("Canvas2"); }
    gui::Control& repsFld() const { return ControlNamed("repsFld"); }
    gui::Control& Rectangle1() const { return ControlNamed("Rectangle1"); }
    gui::Control& gText() const { return ControlNamed("gText"); }
    gui::Control& StaticText5() const { return ControlNamed("StaticText5"); }
    gui::Control& Canvas3() const { return ControlNamed("Canvas3"); }
    gui::Control& ClearBtn() const { return ControlNamed("ClearBtn"); }
    gui::Control& uText() const { return ControlNamed("uText"); }

    // Control events.
    void UBtn_Action(gui::Control& button);
    void GBtn_Action(gui::Control& button);
    void CalcBtn_Action(gui::Control& button);
    bool LowFld_KeyDown(gui::Control& field, std::string_view key);
    static constexpr auto HighFld_KeyDown = &Window1::LowFld_KeyDown;
    static constexpr auto repsFld_KeyDown = &Window1::LowFld_KeyDown;
    void Canvas2_MouseEnter(gui::Control& canvas);
    void Canvas2_MouseExit(gui::Control& canvas);
    bool Canvas3_MouseDown(gui::Control& canvas, int x, int y);
    void ClearBtn_Action(gui::Control& button);

    // Window events.
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_EnableMenuItems() override;
    bool AppleAboutVardelume_Action();

protected:
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    // The form's uniform shape, which choosing the uniform distribution, Clear and every
    // activation bring: btn, the bounds and their captions shown, the uniform caption, the
    // count "1" and the focus in the low field.
    void ShowUniformShape();
    // The bounds and the output area emptied: a fresh request (the radio button and Clear).
    void EmptyEntries();
    // The radio buttons set to the uniform distribution, where no click on them chose it.
    void ChooseUniformButton();
};

// The numeric entry fields' key filter: a key whose text begins with the character `code`
// passes when it is a digit, "-", "." or "/" (codes 45 to 57), Backspace or Tab; any other is
// swallowed with a beep.
bool KeyFilterPasses(std::int64_t code);

// The citation shown by a click on the question-mark picture.
inline constexpr std::string_view kCitation =
    "Quellbrook, O. J. (2020). Vardelume [Computer software]. Velsbridge, OR: Halvard Numerics.";

namespace shared {
// The one main window, made and shown on first use.
Window1& Window1();
} // namespace shared

} // namespace vardelume
