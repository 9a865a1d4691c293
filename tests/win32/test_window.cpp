#include "test_window.h"

#include "gui/dialogs.h"
#include "gui/testing/driver.h"

namespace win32_test {

namespace {
gui::MenuBar& TestMenuBar() {
    static gui::MenuBar bar;
    if (bar.Menus().empty()) {
        bar.AddMenu({.name = "FileMenu", .text = "File"});
        bar.AddItem("FileMenu", {.name = "FileQuit",
                                 .text = "Quit",
                                 .shortcut = "Ctrl+Q",
                                 .kind = gui::MenuItemKind::Quit});
        bar.AddItem("FileMenu", {.name = "Hidden", .text = ""});
        bar.AddMenu({.name = "EditMenu", .text = "Edit"});
        bar.AddItem("EditMenu", {.name = "EditUndo", .text = "Undo", .shortcut = "Ctrl+Z"});
        bar.AddItem("EditMenu", {.name = "Sep", .text = "-"});
        bar.AddItem("EditMenu", {.name = "EditCut", .text = "Cut", .shortcut = "Ctrl+X"});
        bar.AddItem("EditMenu", {.name = "EditCopy", .text = "Copy", .shortcut = "Ctrl+C"});
        bar.AddItem("EditMenu", {.name = "EditPaste", .text = "Paste", .shortcut = "Ctrl+V"});
        bar.AddItem("EditMenu", {.name = "EditClear", .text = "Clear"});
        bar.AddItem(
            "EditMenu",
            {.name = "About", .text = "About Test", .kind = gui::MenuItemKind::ApplicationMenu});
        bar.AddMenu({.name = "Empty", .text = ""});
        bar.AddMenu({.name = "ToolsMenu", .text = "Tools"});
        bar.AddItem("ToolsMenu", {.name = "Mark", .text = "Mark", .shortcut = "Ctrl+M"});
    }
    return bar;
}
} // namespace

TestApplication::TestApplication() {
    MenuBar = &TestMenuBar();
}

void TestWindow::CreateControls() {
    using gui::ControlKind;
    gui::Control& field = AddControl({.kind = ControlKind::TextField,
                                      .name = "Field",
                                      .bounds = {10, 10, 100, 22},
                                      .align = gui::Align::Center,
                                      .tabIndex = 1,
                                      .tabStop = true,
                                      .maxLength = 6,
                                      .mask = "######"},
                                     nullptr);
    gui::Control& plain = AddControl({.kind = ControlKind::TextField,
                                      .name = "Plain",
                                      .bounds = {10, 40, 100, 22},
                                      .tabIndex = 2,
                                      .tabStop = true,
                                      .maxLength = 5},
                                     nullptr);
    AddControl({.kind = ControlKind::TextArea,
                .name = "Area",
                .bounds = {170, 10, 140, 200},
                .tabIndex = 9},
               nullptr);
    gui::Control& go = AddControl({.kind = ControlKind::PushButton,
                                   .name = "Go",
                                   .bounds = {10, 220, 80, 30},
                                   .text = "Go",
                                   .tabIndex = 5,
                                   .tabStop = true,
                                   .isDefault = true},
                                  nullptr);
    AddControl({.kind = ControlKind::GroupBox,
                .name = "Group",
                .bounds = {10, 70, 140, 80},
                .text = "Choice",
                .bold = true,
                .tabIndex = 0,
                .tabStop = true},
               nullptr);
    gui::Control& one = AddControl({.kind = ControlKind::RadioButton,
                                    .name = "One",
                                    .bounds = {20, 90, 100, 20},
                                    .container = "Group",
                                    .text = "One",
                                    .tabIndex = 0,
                                    .tabStop = true,
                                    .selected = true},
                                   nullptr);
    gui::Control& two = AddControl({.kind = ControlKind::RadioButton,
                                    .name = "Two",
                                    .bounds = {20, 115, 100, 20},
                                    .container = "Group",
                                    .text = "Two",
                                    .tabIndex = 1,
                                    .tabStop = true},
                                   nullptr);
    gui::Control& picture = AddControl({.kind = ControlKind::Canvas,
                                        .name = "Picture",
                                        .bounds = {100, 220, 40, 30},
                                        .tabIndex = 3,
                                        .tabStop = true},
                                       nullptr);
    AddControl({.kind = ControlKind::Label,
                .name = "Note",
                .bounds = {10, 160, 150, 34},
                .text = "Two lines\r\nof text",
                .textColor = gui::Color{0x0000FF},
                .multiline = true},
               nullptr);
    AddControl({.kind = ControlKind::Rectangle,
                .name = "Bar",
                .bounds = {10, 200, 150, 5},
                .rectangle = {{0xFF0000}, {0xFF8000}, {0xB50000}, 2}},
               nullptr);

    field.onKeyDown = [this](std::string_view key) { return filter(key); };
    plain.onKeyDown = [this](std::string_view key) { return filter(key); };
    go.onAction = [this] { ++goActions; };
    one.onAction = [this] { ++oneActions; };
    two.onAction = [this] { ++twoActions; };
    picture.onMouseEnter = [this] { ++enters; };
    picture.onMouseExit = [this] { ++exits; };
    picture.onMouseDown = [this](int x, int y) {
        presses.emplace_back(x, y);
        gui::ShowMessage("Pressed at " + std::to_string(x) + "," + std::to_string(y));
        return false;
    };
}

void TestWindow::AddMenuHandlers() {
    AddMenuHandler("Mark", [this] {
        ++marks;
        return true;
    });
}

bool TestWindow::filter(std::string_view key) {
    keysSeen.emplace_back(key);
    if (!swallowEverything && key.size() == 1 && passes.find(key[0]) != std::string::npos)
        return false;
    gui::Beep();
    return true;
}

int TestWindow::closeEvents = 0;
std::vector<std::string> SplashWindow::keys;
std::vector<std::pair<int, int>> SplashWindow::presses;

void SplashWindow::CreateControls() {
    AddControl({.kind = gui::ControlKind::Label,
                .name = "Text",
                .bounds = {10, 10, 180, 20},
                .text = "Splash"},
               nullptr);
    AddControl({.kind = gui::ControlKind::Canvas, .name = "Art", .bounds = {10, 40, 64, 50}},
               nullptr);
}

bool SplashWindow::Event_KeyDown(std::string_view key) {
    keys.emplace_back(key);
    Close();
    return false;
}

bool SplashWindow::Event_MouseDown(int x, int y) {
    presses.emplace_back(x, y);
    Close();
    return false;
}

void Settle() {
    gui::testing::ProcessEvents(30);
}

void CloseAll() {
    const std::vector<gui::Window*> windows = gui::OpenWindows();
    for (gui::Window* w : windows) {
        if (!w->Closed())
            w->Close();
    }
    gui::testing::ProcessEvents(10);
    gui::testing::ResetQuitState();
}

} // namespace win32_test
