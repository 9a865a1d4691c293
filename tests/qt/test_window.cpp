#include "test_window.h"

#include "gui/application.h"
#include "gui/testing/driver.h"

namespace qt_test {

namespace drive = gui::testing;

namespace {

class TestApplication final : public gui::Application {};

// The same shape as the program's bar: File > Quit, the Edit commands, an entry without text
// and the about item.
gui::MenuBar& TestMenuBar() {
    static gui::MenuBar bar;
    static const bool built = [] {
        bar.AddMenu({.name = "Hidden", .text = ""});
        bar.AddMenu({.name = "FileMenu", .text = "File"});
        bar.AddItem("FileMenu", {.name = "FileQuit",
                                 .text = "Quit",
                                 .shortcut = "Ctrl+Q",
                                 .kind = gui::MenuItemKind::Quit});
        bar.AddMenu({.name = "EditMenu", .text = "Edit"});
        bar.AddItem("EditMenu", {.name = "EditUndo", .text = "Undo", .shortcut = "Ctrl+Z"});
        bar.AddItem("EditMenu", {.name = "Separator", .text = "-"});
        bar.AddItem("EditMenu", {.name = "EditCut", .text = "Cut", .shortcut = "Ctrl+X"});
        bar.AddItem("EditMenu", {.name = "EditCopy", .text = "Copy", .shortcut = "Ctrl+C"});
        bar.AddItem("EditMenu", {.name = "EditPaste", .text = "Paste", .shortcut = "Ctrl+V"});
        bar.AddItem("EditMenu", {.name = "EditClear", .text = "Clear"});
        bar.AddItem("EditMenu", {.name = "Blank", .text = ""});
        bar.AddItem(
            "EditMenu",
            {.name = "About", .text = "About Q&A", .kind = gui::MenuItemKind::ApplicationMenu});
        return true;
    }();
    (void)built;
    return bar;
}

} // namespace

void RegisterTestApplication() {
    static TestApplication app;
    app.MenuBar = &TestMenuBar();
    app.Register();
}

const gui::WindowSettings& TestWindow::Settings() const {
    static const gui::WindowSettings settings{
        .width = 400,
        .height = 300,
        .title = "Backend test",
        .backgroundColor = gui::Color{0xFFFFFF},
    };
    return settings;
}

bool TestWindow::IsEventImplemented(std::string_view name) const {
    return windowEvents && (name == "KeyDown" || name == "MouseDown");
}

bool TestWindow::Event_KeyDown(std::string_view key) {
    windowKeys.emplace_back(key);
    return false;
}

bool TestWindow::Event_MouseDown(int x, int y) {
    windowPresses.emplace_back(x, y);
    return false;
}

void TestWindow::CreateControls() {
    using gui::ControlKind;
    AddControl({.kind = ControlKind::GroupBox,
                .name = "Box",
                .bounds = {10, 10, 150, 80},
                .text = "Choice",
                .tabIndex = 0,
                .tabStop = true},
               nullptr);
    AddControl({.kind = ControlKind::RadioButton,
                .name = "RadioA",
                .bounds = {20, 30, 120, 20},
                .container = "Box",
                .text = "Alpha",
                .tabIndex = 0,
                .tabStop = true,
                .selected = true},
               nullptr);
    AddControl({.kind = ControlKind::RadioButton,
                .name = "RadioB",
                .bounds = {20, 55, 120, 20},
                .container = "Box",
                .text = "Beta",
                .tabIndex = 1,
                .tabStop = true},
               nullptr);
    AddControl({.kind = ControlKind::RadioButton,
                .name = "RadioC",
                .bounds = {170, 10, 120, 20},
                .text = "Gamma",
                .tabIndex = 9,
                .tabStop = true,
                .selected = true},
               nullptr);
    AddControl({.kind = ControlKind::TextField,
                .name = "Field",
                .bounds = {10, 100, 80, 20},
                .align = gui::Align::Center,
                .tabIndex = 1,
                .tabStop = true,
                .maxLength = 6,
                .mask = "######"},
               nullptr);
    AddControl({.kind = ControlKind::TextField,
                .name = "Count",
                .bounds = {100, 100, 80, 20},
                .text = "1",
                .tabIndex = 2,
                .tabStop = true,
                .maxLength = 5},
               nullptr);
    AddControl({.kind = ControlKind::PushButton,
                .name = "Go",
                .bounds = {10, 130, 80, 30},
                .text = "Go",
                .tabIndex = 3,
                .tabStop = true,
                .isDefault = true},
               nullptr);
    AddControl({.kind = ControlKind::TextArea,
                .name = "Output",
                .bounds = {200, 40, 150, 200},
                .tabIndex = 4},
               nullptr);
    AddControl({.kind = ControlKind::Label,
                .name = "Caption",
                .bounds = {10, 170, 150, 34},
                .text = "one\r\ntwo",
                .textColor = gui::Color{0x0000FF},
                .backColor = gui::Color{0xFFFFFF},
                .multiline = true},
               nullptr);
    AddControl({.kind = ControlKind::Canvas, .name = "Picture", .bounds = {10, 210, 40, 40}},
               nullptr);
    AddControl({.kind = ControlKind::Rectangle,
                .name = "Bar",
                .bounds = {60, 210, 50, 5},
                .rectangle = {.fill = {0xFF0000},
                              .topLeftEdge = {0xFF8000},
                              .bottomRightEdge = {0xB50000},
                              .borderWidth = 2}},
               nullptr);
    AddTimer("Tick", {.periodMs = 30, .singleShot = true});

    for (gui::Control* f : {&field(), &count()}) {
        f->onKeyDown = [this](std::string_view key) {
            keys.emplace_back(key);
            return swallow(key);
        };
    }
    for (gui::Control* c : {&radioA(), &radioB(), &radioC(), &button()})
        c->onAction = [this, c] { actions.push_back(c->Name()); };
    picture().onMouseEnter = [this] { ++enters; };
    picture().onMouseExit = [this] { ++exits; };
    picture().onMouseDown = [this](int x, int y) {
        canvasPresses.emplace_back(x, y);
        return false;
    };
    timer().onAction = [this] { ++fired; };
}

void QtBackendTest::SetUp() {
    drive::ResetQuitState();
    window_ = &gui::MakeWindow<TestWindow>();
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*window_); }, 5000));
    ASSERT_TRUE(drive::WaitUntil([&] { return window_->Active(); }, 5000));
}

void QtBackendTest::TearDown() {
    const std::vector<gui::Window*> windows = gui::OpenWindows();
    for (gui::Window* w : windows) {
        if (!w->Closed())
            w->Close();
    }
    drive::ProcessEvents(10);
    drive::ResetQuitState();
}

} // namespace qt_test
