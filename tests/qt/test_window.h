#pragma once

// A small window with one control of each kind, and a menu bar like the program's, for checking
// the Qt backend through the test driver.

#include "gui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qt_test {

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
    gui::Control& output() const { return ControlNamed("Output"); }
    gui::Control& radioA() const { return ControlNamed("RadioA"); }
    gui::Control& radioB() const { return ControlNamed("RadioB"); }
    gui::Control& radioC() const { return ControlNamed("RadioC"); } // alone on the window
    gui::Control& button() const { return ControlNamed("Go"); }
    gui::Control& caption() const { return ControlNamed("Caption"); }
    gui::Control& picture() const { return ControlNamed("Picture"); }
    gui::Timer& timer() const { return TimerNamed("Tick"); }

    // The key handler of both fields: records the key, then swallows it when `swallow` says so.
    std::function<bool(std::string_view)> swallow = [](std::string_view) { return false; };
    std::vector<std::string> keys;
    std::vector<std::string> actions; // names of the controls whose Action ran
    std::vector<std::string> windowKeys;
    std::vector<std::pair<int, int>> windowPresses;
    std::vector<std::pair<int, int>> canvasPresses;
    bool windowEvents = false; // whether KeyDown and MouseDown are implemented
    int activations = 0;
    static inline int closesSeen = 0; // the window is gone soon after its Close
    int enters = 0;
    int exits = 0;
    int fired = 0;

  protected:
    void CreateControls() override;
};

// Shows a fresh test window and waits until it is on screen and active; closes every window
// after the test.
class QtBackendTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    TestWindow& window() { return *window_; }

  private:
    TestWindow* window_ = nullptr;
};

} // namespace qt_test
