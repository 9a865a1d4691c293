#pragma once

#include "app/about_wnd.h"
#include "main_window/window1.h"

#include "form_layout.h"

#include "gui/testing/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vardelume::testing {

namespace drive = gui::testing;

// The suite runs timers that are not held (HeldTimers) this many times faster than the program:
// the hidden about window that a main window makes hands over after half a second.
inline constexpr int kTimerDivisor = 8;

// Holds the timers while it lives, as a member of a test's fixture: made before the test's first
// window and ended after its teardown. A held timer fires only where the test moves its clock on
// (drive::RunTimersFor), so a state that lasts until a timer fires (the start-up screen) lasts
// however long a loaded machine takes over the test's steps.
class HeldTimers {
  public:
    HeldTimers() { drive::HoldTimers(true); }
    ~HeldTimers() { drive::HoldTimers(false); }
    HeldTimers(const HeldTimers&) = delete;
    HeldTimers& operator=(const HeldTimers&) = delete;
};

// What the form shows, as a user would read it off the window.
struct FormShape {
    std::int64_t btn = 0;
    bool uniformChosen = false;  // UBtn selected
    bool gaussianChosen = false; // GBtn selected
    form_actions::FormLayout layout = form_actions::FormLayout::Neither;
    std::string low, high, count, output;
    std::string focus;           // name of the focused control
    friend bool operator==(const FormShape&, const FormShape&) = default;
};
void PrintTo(const FormShape& shape, std::ostream* os);

FormShape ShapeOf(const Window1& window);

// The lines of an output text; fails the test when the text does not end with a line break
// or holds a bare carriage return or line feed.
std::vector<std::string> Lines(std::string_view text);

// A fresh main window, shown and activated as at the end of start-up; every window is closed
// again after the test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Window1& form() { return *window_; }
    // Clicks Calculate and gives the message boxes it showed.
    std::vector<std::string> Calculate();
    void TypeInto(gui::Control& field, std::string_view text);

private:
    Window1* window_ = nullptr;
};

void CloseAllWindows();

} // namespace vardelume::testing
