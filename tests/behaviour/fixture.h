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

// The suite runs timers this many times faster than the program: the start-up screen hands
// over after half a second, long enough to be seen on a loaded machine.
inline constexpr int kTimerDivisor = 8;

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
