// Windows: showing, activation, the user's close, window-level keys and presses (DPI scaling:
// dpi_test.cpp).

#include "gui/testing/driver.h"

#include "test_window.h"

#include <gtest/gtest.h>

namespace win32_test {
namespace {

// Each test opens a window, lets pending events run with Settle, then acts on it and checks what
// it recorded. SplashWindow::keys and presses are static, so they can still be read once the
// window has closed itself; TearDown empties them because the tests compare whole lists, and
// leftovers from an earlier test would break that.
class Windows : public ::testing::Test {
  protected:
    void TearDown() override {
        CloseAll();
        SplashWindow::keys.clear();
        SplashWindow::presses.clear();
    }
};

TEST_F(Windows, ShownWindowIsActiveAndHeardOfIt) {
    TestWindow& w = Open<TestWindow>();
    EXPECT_FALSE(gui::testing::IsOnScreen(w)) << "shown once the current event is over";
    Settle();
    EXPECT_TRUE(gui::testing::IsOnScreen(w));
    EXPECT_TRUE(w.Active());
    EXPECT_EQ(w.activations, 1);
}

TEST_F(Windows, ComingBackActivatesAgainAndRestoresTheFocus) {
    TestWindow& w = Open<TestWindow>();
    Settle();
    w.plain().SetFocus();
    // Opening has already counted an activation, so only the increase is checked.
    const int before = w.activations;
    gui::testing::LeaveAndReturn(w);
    EXPECT_TRUE(w.Active());
    EXPECT_EQ(w.activations, before + 1);
    EXPECT_TRUE(w.plain().HasFocus());
}

TEST_F(Windows, UserCloseClosesThroughTheLayer) {
    TestWindow& w = Open<TestWindow>();
    Settle();
    // This static count is not reset in TearDown, so earlier closes may be included. It also stays
    // readable after w is destroyed; w itself must not be used after CloseByUser.
    const int before = TestWindow::closeEvents;
    gui::testing::CloseByUser(w);
    EXPECT_EQ(TestWindow::closeEvents, before + 1);
    EXPECT_TRUE(gui::OpenWindows().empty()) << "closed, hidden and destroyed afterwards";
}

TEST_F(Windows, HiddenWindowIsNotOnScreen) {
    TestWindow& w = Open<TestWindow>();
    Settle();
    w.Hide();
    EXPECT_FALSE(gui::testing::IsOnScreen(w));
    // Unlike the first showing after Open, Hide and Show are expected to take effect at once, with
    // no Settle.
    w.Show();
    EXPECT_TRUE(gui::testing::IsOnScreen(w));
}

TEST_F(Windows, AnyKeyReachesTheWindowHandler) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    gui::testing::KeyInWindow(s, U'q');
    EXPECT_EQ(SplashWindow::keys, (std::vector<std::string>{"q"}));
    // The key also closes the window, so s may no longer be used here.
    EXPECT_TRUE(gui::OpenWindows().empty());
}

TEST_F(Windows, SpecialKeysReachTheWindowHandlerAsCodes) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    gui::testing::KeyInWindow(s, U'\x1b');
    EXPECT_EQ(SplashWindow::keys, (std::vector<std::string>{"\x1b"}));
}

TEST_F(Windows, PressesOnControlsReachTheWindowHandler) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    gui::testing::MouseDownInWindow(s, 30, 60); // on the canvas
    // The handler must get the point exactly as sent, (30, 60) in the window, not an offset within
    // the canvas.
    EXPECT_EQ(SplashWindow::presses, (std::vector<std::pair<int, int>>{{30, 60}}));
    EXPECT_TRUE(gui::OpenWindows().empty());
}

TEST_F(Windows, PressesOnLabelsReachTheWindowHandler) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    gui::testing::MouseDownInWindow(s, 50, 15); // on the label
    EXPECT_EQ(SplashWindow::presses, (std::vector<std::pair<int, int>>{{50, 15}}));
}

} // namespace
} // namespace win32_test
