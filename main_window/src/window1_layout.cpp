#include "assets/pictures.h"
#include "main_window/window1.h"

#include "gui/shared_instance.h"

#include <array>

namespace vardelume {

using gui::Align;
using gui::Color;
using gui::ControlKind;

const gui::WindowSettings& Window1::Settings() const {
    static const gui::WindowSettings settings{
        .width = 480,
        .height = 540,
        .type = gui::FrameType::Document,
        .title = "Random Number Generator",
        .hasCloseButton = true,
        .hasMaximizeButton = false,
        .hasMinimizeButton = true,
        .resizeable = false,
        .visible = true,
        .backgroundColor = Color{0xFFFFFF},
        .menuBarVisible = true,
    };
    return settings;
}

// The form, control by control in creation order. Events are bound after each control's
// settings are applied, so building the form runs no handler.
void Window1::CreateControls() {
    constexpr Color kBlack{0x000000};
    constexpr Color kWhite{0xFFFFFF};
    constexpr Color kFieldLabel{0x1822CD};
    constexpr Color kHeading{0xEF1F1D};
    constexpr Color kCaption{0x0000FF};
    using Row = gui::ControlRow<Window1>;
    static const std::array<Row, 20> rows{{
        {{.kind = ControlKind::GroupBox, .name = "GroupBox1", .bounds = {25, 110, 126, 74},
          .text = "Distribution", .bold = true, .tabIndex = 0, .tabStop = true}},
        {{.kind = ControlKind::RadioButton, .name = "UBtn", .bounds = {45, 135, 100, 20},
          .container = "GroupBox1", .text = "Uniform", .tabIndex = 0, .tabStop = true,
          .selected = true},
         nullptr, &Window1::UBtn_Action},
        {{.kind = ControlKind::RadioButton, .name = "GBtn", .bounds = {45, 155, 100, 20},
          .container = "GroupBox1", .text = "Gaussian", .tabIndex = 1, .tabStop = true},
         nullptr, &Window1::GBtn_Action},
        {{.kind = ControlKind::Label, .name = "lowTxt", .bounds = {25, 244, 70, 20},
          .text = "Low Value", .bold = true, .textColor = kFieldLabel, .backColor = kWhite,
          .visible = false, .tabIndex = 1}},
        {{.kind = ControlKind::Label, .name = "highTxt", .bounds = {25, 274, 70, 20},
          .text = "High Value", .bold = true, .textColor = kFieldLabel, .backColor = kWhite,
          .visible = false, .tabIndex = 2}},
        {{.kind = ControlKind::PushButton, .name = "CalcBtn", .bounds = {25, 480, 100, 40},
          .text = "Calculate", .tabIndex = 3, .tabStop = false, .isDefault = true},
         nullptr, &Window1::CalcBtn_Action},
        {{.kind = ControlKind::TextField, .name = "LowFld", .bounds = {100, 244, 80, 20},
          .align = Align::Center, .textColor = kBlack, .backColor = kWhite, .visible = false,
          .tabIndex = 2, .tabStop = true, .maxLength = 6, .mask = "######",
          .labelledBy = "lowTxt"},
         nullptr, nullptr, &Window1::LowFld_KeyDown},
        {{.kind = ControlKind::TextField, .name = "HighFld", .bounds = {100, 274, 80, 20},
          .align = Align::Center, .textColor = kBlack, .backColor = kWhite, .visible = false,
          .tabIndex = 3, .tabStop = true, .maxLength = 6, .mask = "######",
          .labelledBy = "highTxt"},
         nullptr, nullptr, Window1::HighFld_KeyDown},
        {{.kind = ControlKind::Label, .name = "StaticText4", .bounds = {330, 107, 110, 20},
          .text = "Random Numbers", .bold = true, .textColor = kHeading, .backColor = kWhite,
          .tabIndex = 6}},
        {{.kind = ControlKind::TextArea, .name = "RandomFld", .bounds = {330, 128, 110, 325},
          .align = Align::Left, .textColor = kBlack, .backColor = kWhite, .tabIndex = 7,
          .tabStop = false, .labelledBy = "StaticText4"}},
        {{.kind = ControlKind::Label, .name = "cTxt", .bounds = {125, 32, 274, 16},
          .text = "by Orvane J. Quellbrook", .fontSize = 9, .align = Align::Center,
          .textColor = Color{0xC91111}, .backColor = kWhite, .tabIndex = 8}},
        {{.kind = ControlKind::Canvas, .name = "Canvas1", .bounds = {125, 13, 274, 26},
          .tabIndex = 9, .tabStop = true, .accessibleName = "Vardelume"},
         &Rtitle1},
        {{.kind = ControlKind::Canvas, .name = "Canvas2", .bounds = {25, 6, 64, 64},
          .tabIndex = 10, .tabStop = true, .accessibleName = "Vardelume icon"},
         &icon2, nullptr, nullptr, &Window1::Canvas2_MouseEnter, &Window1::Canvas2_MouseExit},
        {{.kind = ControlKind::TextField, .name = "repsFld", .bounds = {225, 128, 65, 20},
          .text = "1", .align = Align::Center, .textColor = kBlack, .backColor = kWhite,
          .tabIndex = 1, .tabStop = true, .maxLength = 5, .labelledBy = "StaticText5"},
         nullptr, nullptr, Window1::repsFld_KeyDown},
        {{.kind = ControlKind::Rectangle, .name = "Rectangle1", .bounds = {118, 63, 292, 5},
          .tabIndex = 13,
          .rectangle = {.fill = Color{0xFF0000}, .topLeftEdge = Color{0xFF8000},
                        .bottomRightEdge = Color{0xB50000}, .borderWidth = 2}}},
        {{.kind = ControlKind::Label, .name = "gText", .bounds = {25, 188, 154, 34},
          .text = "Distribution with mean = 0\r\nand standard deviation = 1", .fontSize = 10,
          .textColor = kCaption, .backColor = kWhite, .visible = false, .tabIndex = 14,
          .multiline = true}},
        {{.kind = ControlKind::Label, .name = "StaticText5", .bounds = {225, 107, 65, 20},
          .text = "How Many", .bold = true, .align = Align::Center, .textColor = kHeading,
          .backColor = kWhite, .tabIndex = 15}},
        {{.kind = ControlKind::Canvas, .name = "Canvas3", .bounds = {225, 480, 20, 39},
          .tabIndex = 16, .accessibleName = "How to cite Vardelume"},
         &Question, nullptr, nullptr, nullptr, nullptr, &Window1::Canvas3_MouseDown},
        {{.kind = ControlKind::PushButton, .name = "ClearBtn", .bounds = {351, 480, 100, 40},
          .text = "Clear", .tabIndex = 17, .tabStop = true, .isDefault = true},
         nullptr, &Window1::ClearBtn_Action},
        {{.kind = ControlKind::Label, .name = "uText", .bounds = {25, 188, 154, 34},
          .text = "Uniform distribution\r\nof integers", .fontSize = 10, .textColor = kCaption,
          .backColor = kWhite, .tabIndex = 18, .multiline = true}},
    }};
    CreateControlsFrom<Window1>(rows);
}

void Window1::AddMenuHandlers() {
    AddMenuHandler("AppleAboutVardelume", [this] { return AppleAboutVardelume_Action(); });
}

bool Window1::IsEventImplemented(std::string_view name) const {
    return name == "Open" || name == "Close" || name == "Activate" ||
           name == "EnableMenuItems" || name == "Layout" || name == "CreateControls" ||
           name == "AddMenuHandlers";
}

namespace shared {
vardelume::Window1& Window1() { return gui::SharedInstance<vardelume::Window1>(); }
} // namespace shared

} // namespace vardelume
