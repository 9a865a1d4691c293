#pragma once

// A small window with one control of each kind, and a menu bar like the program's, for checking
// a backend through the layer and the test driver. The same window serves both backends.

#include "gui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend_test {

// The application of the test process: the program's menu bar and a tool menu.
void RegisterTestApplication();

class TestWindow final : public gui::Window {
  public:
    const gui::WindowSettings& Settings() const override;
    bool IsEventImplemented(std::string_view name) const override;
    void Event_Activate() override { ++activations; }
    void Event_Close() override { ++closesSeen; }
    bool Event_KeyDown(std::string_view key) override;
    bool Event_MouseDown(int x, int y) override;

    gui::Control& field() const { return ControlNamed("Field"); } // mask "######", at most 6
    gui::Control& count() const { return ControlNamed("Count"); } // at most 5, no mask
    gui::Control& free() const { return ControlNamed("Free"); }   // hidden, no length limit
    gui::Control& area() const { return ControlNamed("Area"); }
    gui::Control& one() const { return ControlNamed("One"); }
    gui::Control& two() const { return ControlNamed("Two"); }
    gui::Control& three() const { return ControlNamed("Three"); } // alone on the window
    gui::Control& go() const { return ControlNamed("Go"); }
    gui::Control& note() const { return ControlNamed("Note"); }
    gui::Control& picture() const { return ControlNamed("Picture"); }
    gui::Timer& timer() const { return TimerNamed("Tick"); }

    // The key handler of both fields: records the key, then swallows it when `swallow` says so.
    std::function<bool(std::string_view)> swallow = PassEverything();
    static std::function<bool(std::string_view)> PassEverything();
    static std::function<bool(std::string_view)> SwallowEverything();
    // As the program's fields do: keys of one character from `passes` pass, others beep.
    static std::function<bool(std::string_view)>
    Refuse(std::string passes = "0123456789-\x08\x09\r");

    std::vector<std::string> keys;
    std::vector<std::string> actions; // names of the controls whose Action ran
    int ActionsOf(std::string_view name) const {
        return static_cast<int>(std::count(actions.begin(), actions.end(), name));
    }
    std::vector<std::string> windowKeys;
    std::vector<std::pair<int, int>> windowPresses;
    std::vector<std::pair<int, int>> canvasPresses;
    bool windowEvents = false;    // whether KeyDown and MouseDown are implemented
    bool useUpPresses = false;    // what MouseDown returns
    bool announcePresses = false; // a press on the canvas shows a message box
    int activations = 0;
    static inline int closesSeen = 0; // the window is gone soon after its Close
    int enters = 0;
    int exits = 0;
    int fired = 0;
    int marks = 0;

  protected:
    void CreateControls() override;
    void AddMenuHandlers() override;
};

// Closes itself on any key or mouse press, as a splash window does.
class SplashWindow final : public gui::Window {
  public:
    const gui::WindowSettings& Settings() const override;
    bool IsEventImplemented(std::string_view name) const override {
        return name == "KeyDown" || name == "MouseDown";
    }
    bool Event_KeyDown(std::string_view key) override;
    bool Event_MouseDown(int x, int y) override;

    static inline std::vector<std::string> keys;
    static inline std::vector<std::pair<int, int>> presses;

  protected:
    void CreateControls() override;
};

// Makes and shows a window; Settle lets it come up.
template <class W> W& Open() {
    return gui::MakeWindow<W>();
}
void Settle();
// Waits until `state` holds (the window system's answers, such as a mapping or an activation,
// come when they come), then lets the work already set going run, so that anything more it
// brings (a second activation) is counted too; gives whether `state` held within the limit.
bool SettleInto(const std::function<bool()>& state);
// Closes every window and lets the layer destroy them.
void CloseAll();

// What the user gets by selecting the whole area with Ctrl+A and copying it with Ctrl+C, in the
// program's line breaks.
std::string CopiedFromTheArea(TestWindow& w);

// Shows a fresh test window and waits until it is on screen and active; closes every window
// after the test.
class BackendTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    TestWindow& window() { return *window_; }

  private:
    TestWindow* window_ = nullptr;
};

} // namespace backend_test
