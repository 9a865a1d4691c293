#pragma once

#include "gui/application.h"
#include "gui/window.h"

#include <string>
#include <vector>

namespace win32_test {

// The application of the test process, with a menu bar like the program's and a tool menu.
class TestApplication : public gui::Application {
  public:
    TestApplication();
};

// A small window with one control of each kind that the tests look into.
class TestWindow : public gui::Window {
  public:
    const gui::WindowSettings& Settings() const override { return settings_; }
    void Event_Activate() override { ++activations; }
    void Event_Close() override { ++closeEvents; }

    gui::Control& field() const { return ControlNamed("Field"); } // mask "######", 6 chars
    gui::Control& plain() const { return ControlNamed("Plain"); } // no mask, 5 chars
    gui::Control& area() const { return ControlNamed("Area"); }
    gui::Control& go() const { return ControlNamed("Go"); }
    gui::Control& one() const { return ControlNamed("One"); }
    gui::Control& two() const { return ControlNamed("Two"); }
    gui::Control& picture() const { return ControlNamed("Picture"); }

    // What the key filter of the two fields saw and how it answers.
    std::vector<std::string> keysSeen;
    bool swallowEverything = false;
    std::string passes = "0123456789-\x08\x09\r";

    int goActions = 0;
    int oneActions = 0;
    int twoActions = 0;
    int activations = 0;
    static int closeEvents;
    int marks = 0;
    int enters = 0;
    int exits = 0;
    std::vector<std::pair<int, int>> presses;

  protected:
    void CreateControls() override;
    void AddMenuHandlers() override;

  private:
    bool filter(std::string_view key);
    gui::WindowSettings settings_{.width = 320,
                                  .height = 260,
                                  .title = "Backend test",
                                  .backgroundColor = gui::Color{0xFFFFFF}};
};

// Closes itself on any key or mouse press, as a splash window does.
class SplashWindow : public gui::Window {
  public:
    const gui::WindowSettings& Settings() const override { return settings_; }
    bool IsEventImplemented(std::string_view name) const override {
        return name == "KeyDown" || name == "MouseDown";
    }
    bool Event_KeyDown(std::string_view key) override;
    bool Event_MouseDown(int x, int y) override;

    static std::vector<std::string> keys;
    static std::vector<std::pair<int, int>> presses;

  protected:
    void CreateControls() override;

  private:
    gui::WindowSettings settings_{.width = 200,
                                  .height = 100,
                                  .type = gui::FrameType::ModalDialog,
                                  .title = "Splash",
                                  .hasCloseButton = false};
};

// Makes and shows a window, and lets it settle.
template <class W> W& Open() {
    return gui::MakeWindow<W>();
}
void Settle();
// Closes every window and lets the layer destroy them.
void CloseAll();

} // namespace win32_test
