/*
 * Builds the application, menu bar and windows that the backend tests drive, with helpers that let
 * events settle and close everything again. Handlers write what reaches them into lists and
 * counters of their window, and the window's swallow function decides the answer to a key, so a
 * test sets swallow, sends input and reads the lists. The fixture opens a new window for each test
 * and waits for it to be on screen and active. Afterwards it closes the open windows and runs the
 * event loop, so that no window or quit request reaches the next test.
 */
#include "test_window.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "gui/line_breaks.h"
#include "gui/testing/driver.h"

namespace backend_test {

namespace drive = gui::testing;

namespace {

class TestApplication final : public gui::Application {};

// The same shape as the program's bar: File > Quit, the Edit commands and the about item; then
// entries without text, which are not drawn, and a tool menu with a shortcut of its own.
gui::MenuBar& TestMenuBar() {
    static gui::MenuBar bar;
    // The static makes the lambda run on the first call only; later calls return the same bar
    // without adding its entries again.
    static const bool built = [] {
        bar.AddMenu({.name = "Hidden", .text = ""});
        bar.AddMenu({.name = "FileMenu", .text = "File"});
        bar.AddItem("FileMenu", {.name = "FileQuit",
                                 .text = "Quit",
                                 .shortcut = "Ctrl+Q",
                                 .kind = gui::MenuItemKind::Quit});
        bar.AddItem("FileMenu", {.name = "Unnamed", .text = ""});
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
        bar.AddMenu({.name = "Empty", .text = ""});
        bar.AddMenu({.name = "ToolsMenu", .text = "Tools"});
        bar.AddItem("ToolsMenu", {.name = "Mark", .text = "Mark", .shortcut = "Ctrl+M"});
        return true;
    }();
    (void)built;
    return bar;
}

} // namespace

// Application and bar are both function statics, so they outlive this call and last through the
// tests.
void RegisterTestApplication() {
    static TestApplication app;
    app.MenuBar = &TestMenuBar();
    app.Register();
}

const gui::WindowSettings& TestWindow::Settings() const {
    static const gui::WindowSettings settings{
        .width = 320,
        .height = 260,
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
    return useUpPresses;
}

std::function<bool(std::string_view)> TestWindow::PassEverything() {
    return [](std::string_view) { return false; };
}

std::function<bool(std::string_view)> TestWindow::SwallowEverything() {
    return [](std::string_view) {
        gui::Beep();
        return true;
    };
}

// Only a key of exactly one byte found in passes goes through. With "12", the key 1 passes, while
// a, the two bytes of é and an empty key each beep and are swallowed.
std::function<bool(std::string_view)> TestWindow::Refuse(std::string passes) {
    return [passes = std::move(passes)](std::string_view key) {
        if (key.size() == 1 && passes.find(key[0]) != std::string::npos)
            return false;
        gui::Beep();
        return true;
    };
}

// Group is added before the radio buttons that name it as their container. Tab indexes count
// within a container: the group is 0 in the window and One is 0 again inside the group.
void TestWindow::CreateControls() {
    using gui::ControlKind;
    AddControl({.kind = ControlKind::GroupBox,
                .name = "Group",
                .bounds = {10, 70, 140, 80},
                .text = "Choice",
                .bold = true,
                .tabIndex = 0,
                .tabStop = true},
               nullptr);
    // Bounds are window coordinates even inside a container: 20,90 lies within the group's 10,70
    // to 150,150, but counted from the group's corner it would fall below its height of 80.
    AddControl({.kind = ControlKind::RadioButton,
                .name = "One",
                .bounds = {20, 90, 100, 20},
                .container = "Group",
                .text = "One",
                .tabIndex = 0,
                .tabStop = true,
                .selected = true},
               nullptr);
    AddControl({.kind = ControlKind::RadioButton,
                .name = "Two",
                .bounds = {20, 115, 100, 20},
                .container = "Group",
                .text = "Two",
                .tabIndex = 1,
                .tabStop = true},
               nullptr);
    // Outside the group box, so it is a radio group of its own and can be selected together with
    // One.
    AddControl({.kind = ControlKind::RadioButton,
                .name = "Three",
                .bounds = {170, 225, 100, 20},
                .text = "Three",
                .tabIndex = 9,
                .tabStop = true,
                .selected = true},
               nullptr);
    AddControl({.kind = ControlKind::TextField,
                .name = "Field",
                .bounds = {10, 10, 100, 22},
                .align = gui::Align::Center,
                .tabIndex = 1,
                .tabStop = true,
                .maxLength = 6,
                .mask = "######"},
               nullptr);
    AddControl({.kind = ControlKind::TextField,
                .name = "Count",
                .bounds = {10, 40, 100, 22},
                .tabIndex = 2,
                .tabStop = true,
                .maxLength = 5},
               nullptr);
    AddControl({.kind = ControlKind::Canvas,
                .name = "Picture",
                .bounds = {100, 220, 40, 30},
                .tabIndex = 3,
                .tabStop = true},
               nullptr);
    AddControl({.kind = ControlKind::PushButton,
                .name = "Go",
                .bounds = {10, 220, 80, 30},
                .text = "Go",
                .tabIndex = 5,
                .tabStop = true,
                .isDefault = true},
               nullptr);
    AddControl({.kind = ControlKind::TextArea,
                .name = "Area",
                .bounds = {170, 10, 140, 200},
                .tabIndex = 4},
               nullptr);
    AddControl({.kind = ControlKind::Label,
                .name = "Note",
                .bounds = {10, 160, 150, 34},
                .text = "Two lines\r\nof text",
                .textColor = gui::Color{0x0000FF},
                .backColor = gui::Color{0xFFFFFF},
                .multiline = true},
               nullptr);
    AddControl({.kind = ControlKind::Rectangle,
                .name = "Bar",
                .bounds = {10, 200, 150, 5},
                .rectangle = {.fill = {0xFF0000},
                              .topLeftEdge = {0xFF8000},
                              .bottomRightEdge = {0xB50000},
                              .borderWidth = 2}},
               nullptr);
    // Left without a length limit. It starts at the group box's corner and would overlap it if
    // made visible.
    AddControl({.kind = ControlKind::TextField,
                .name = "Free",
                .bounds = {10, 70, 100, 22},
                .visible = false},
               nullptr);
    AddTimer("Tick", {.periodMs = 30, .singleShot = true});

    // The key is recorded before swallow is asked, so swallowed keys are listed too. The function
    // is looked up at each key, so a test may replace it between two keys, but it must not be
    // empty: calling an empty one throws.
    for (gui::Control* f : {&field(), &count()}) {
        f->onKeyDown = [this](std::string_view key) {
            keys.emplace_back(key);
            return swallow(key);
        };
    }
    // The control is captured by value because the loop variable changes with each pass.
    for (gui::Control* c : {&one(), &two(), &three(), &go()})
        c->onAction = [this, c] { actions.push_back(c->Name()); };
    picture().onMouseEnter = [this] { ++enters; };
    picture().onMouseExit = [this] { ++exits; };
    // The press is recorded before the message opens, so it is already in the list while the
    // message shows.
    picture().onMouseDown = [this](int x, int y) {
        canvasPresses.emplace_back(x, y);
        if (announcePresses)
            gui::ShowMessage("Pressed at " + std::to_string(x) + "," + std::to_string(y));
        return false;
    };
    timer().onAction = [this] { ++fired; };
}

void TestWindow::AddMenuHandlers() {
    AddMenuHandler("Mark", [this] {
        ++marks;
        return true;
    });
}

const gui::WindowSettings& SplashWindow::Settings() const {
    static const gui::WindowSettings settings{.width = 200,
                                              .height = 100,
                                              .type = gui::FrameType::ModalDialog,
                                              .title = "Splash",
                                              .hasCloseButton = false};
    return settings;
}

void SplashWindow::CreateControls() {
    AddControl({.kind = gui::ControlKind::Label,
                .name = "Text",
                .bounds = {10, 10, 180, 20},
                .text = "Splash"},
               nullptr);
    AddControl({.kind = gui::ControlKind::Canvas, .name = "Art", .bounds = {10, 40, 64, 50}},
               nullptr);
}

// The window has no close button; the first key or press is recorded and then closes it.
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
    drive::ProcessEvents(30);
}

// The answer is the state when the wait ended, after five seconds at the latest; the further 30 ms
// of events are not checked against it.
bool SettleInto(const std::function<bool()>& state) {
    const bool held = drive::WaitUntil(state, 5000);
    drive::ProcessEvents(30);
    return held;
}

// Works on a list taken beforehand and skips windows that have closed by their turn. The event
// loop has to run afterwards because closed windows are destroyed by one of its tasks, and the
// quit state is reset last so that a quit requested by the closing does not reach the next test.
void CloseAll() {
    const std::vector<gui::Window*> windows = gui::OpenWindows();
    for (gui::Window* w : windows) {
        if (!w->Closed())
            w->Close();
    }
    drive::ProcessEvents(10);
    drive::ResetQuitState();
}

std::string CopiedFromTheArea(TestWindow& w) {
#ifdef _WIN32
    constexpr std::string_view kClipboardBreak = "\r\n";
#else
    constexpr std::string_view kClipboardBreak = "\n";
#endif
    // Emptied first, so a copy that does nothing gives an empty result and not text left from
    // earlier.
    drive::SetClipboardText("");
    drive::PressShortcut(w, &w.area(), "Ctrl+A");
    drive::PressShortcut(w, &w.area(), "Ctrl+C");
    return gui::FromControlLines(drive::ClipboardText(), kClipboardBreak);
}

// A failed ASSERT here keeps the test body from running, so tests may rely on a window that came
// on screen and became active.
void BackendTest::SetUp() {
    drive::ResetQuitState();
    window_ = &Open<TestWindow>();
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*window_); }, 5000));
    ASSERT_TRUE(drive::WaitUntil([&] { return window_->Active(); }, 5000));
}

void BackendTest::TearDown() {
    CloseAll();
}

} // namespace backend_test
