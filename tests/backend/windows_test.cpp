// Windows: showing, activation, the user's close, window-level keys and presses, message boxes.
#include "test_window.h"

#include "gui/backend.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"

#include <string>
#include <utility>
#include <vector>

namespace backend_test {
namespace {

namespace drive = gui::testing;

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
    EXPECT_FALSE(drive::IsOnScreen(w)) << "shown once the current event is over";
    ASSERT_TRUE(SettleInto([&] { return drive::IsOnScreen(w) && w.Active(); }));
    EXPECT_TRUE(drive::IsOnScreen(w));
    EXPECT_TRUE(w.Active());
    EXPECT_EQ(w.activations, 1);
}

TEST_F(Windows, HiddenWindowIsNotOnScreen) {
    TestWindow& w = Open<TestWindow>();
    ASSERT_TRUE(SettleInto([&] { return drive::IsOnScreen(w); }));
    w.Hide();
    EXPECT_FALSE(drive::IsOnScreen(w));
    w.Show();
    EXPECT_TRUE(drive::IsOnScreen(w));
}

// The window behind takes the activation once the active one is gone, and hears of it.
TEST_F(Windows, HidingTheActiveWindowActivatesTheOneBehind) {
    TestWindow& behind = Open<TestWindow>();
    ASSERT_TRUE(SettleInto([&] { return drive::IsOnScreen(behind) && behind.Active(); }));
    SplashWindow& front = Open<SplashWindow>();
    ASSERT_TRUE(SettleInto([&] { return drive::IsOnScreen(front) && front.Active(); }));
    ASSERT_TRUE(front.Active());
    const int before = behind.activations;
    front.Hide();
    EXPECT_TRUE(SettleInto([&] { return behind.Active(); }));
    EXPECT_TRUE(behind.Active());
    EXPECT_EQ(behind.activations, before + 1);
}

TEST_F(BackendTest, ComingBackActivatesAgainRestoresTheFocusAndTheUsersCloseIsTheLayers) {
    TestWindow& w = window();
    // Where the focus goes on the way back (FocusOnActivation), by the control that had it.
    struct Row {
        const char* what;
        gui::Control* focused;
        bool hiddenMeanwhile;
        gui::Control* expected;
    };
    const Row rows[] = {
        {"the field that had it gets it back", &w.count(), false, &w.count()},
        {"the output area too", &w.area(), false, &w.area()},
        {"hidden meanwhile: the first in the tab order", &w.count(), true, &w.one()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.focused->SetFocus();
        const int before = w.activations;
        EXPECT_GE(before, 1);
        ASSERT_TRUE(drive::LeaveAndReturn(w, [&] {
            if (row.hiddenMeanwhile)
                row.focused->SetVisible(false);
        })) << "the window did not become active again";
        EXPECT_TRUE(SettleInto([&] { return w.Active(); }));
        EXPECT_EQ(w.activations, before + 1);
        EXPECT_TRUE(row.expected->HasFocus());
        row.focused->SetVisible(true);
    }

    // The close is the layer's: Close raised, the window destroyed once no handler runs.
    const int closes = TestWindow::closesSeen;
    drive::CloseByUser(w);
    EXPECT_EQ(TestWindow::closesSeen, closes + 1);
    drive::ProcessEvents(10); // a task of the event loop destroys a closed window
    EXPECT_TRUE(gui::OpenWindows().empty()) << "closed, hidden and destroyed afterwards";
}

TEST_F(Windows, AnyKeyReachesTheWindowHandler) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    drive::KeyInWindow(s, U'q');
    EXPECT_EQ(SplashWindow::keys, (std::vector<std::string>{"q"}));
    drive::ProcessEvents(10);
    EXPECT_TRUE(gui::OpenWindows().empty()) << "closed, and destroyed by the event loop";
}

TEST_F(Windows, SpecialKeysReachTheWindowHandlerAsCodes) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    drive::KeyInWindow(s, U'\x1b');
    EXPECT_EQ(SplashWindow::keys, (std::vector<std::string>{"\x1b"}));
}

TEST_F(Windows, PressesOnControlsReachTheWindowHandler) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    drive::MouseDownInWindow(s, 30, 60); // on the canvas
    EXPECT_EQ(SplashWindow::presses, (std::vector<std::pair<int, int>>{{30, 60}}));
    drive::ProcessEvents(10);
    EXPECT_TRUE(gui::OpenWindows().empty()) << "closed, and destroyed by the event loop";
}

TEST_F(Windows, PressesOnLabelsReachTheWindowHandler) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    drive::MouseDownInWindow(s, 50, 15); // on the label
    EXPECT_EQ(SplashWindow::presses, (std::vector<std::pair<int, int>>{{50, 15}}));
}

// What the window's MouseDown answers decides whether the control under the press gets it.
struct PressRow {
    const char* what;
    bool windowEvents;
    bool useUp;
    int goActions; // a click on the push button
};

constexpr PressRow kPresses[] = {
    {"no MouseDown handler: the button is pressed", false, false, 1},
    {"MouseDown returns false: the button is pressed", true, false, 1},
    {"MouseDown returns true: the press is used up", true, true, 0},
};

TEST_F(BackendTest, TheWindowsMouseDownAnswerDecidesWhetherTheControlGetsThePress) {
    for (const PressRow& row : kPresses) {
        SCOPED_TRACE(row.what);
        window().windowEvents = row.windowEvents;
        window().useUpPresses = row.useUp;
        window().actions.clear();
        window().windowPresses.clear();
        drive::Click(window().go());
        drive::ProcessEvents(10);
        EXPECT_EQ(window().ActionsOf("Go"), row.goActions);
        EXPECT_EQ(window().windowPresses.size(), row.windowEvents ? 1U : 0U);
    }
}

TEST_F(BackendTest, MessageBoxesShowExactlyTheirTextAndAreCollected) {
    EXPECT_EQ(drive::CollectMessageBoxes([] {
                  gui::ShowMessage("Low \xE2\x89\xA5 high");
                  gui::ShowMessage("Second one.");
              }),
              (std::vector<std::string>{"Low \xE2\x89\xA5 high", "Second one."}));

    window().go().onAction = [] {
        gui::ShowMessage("The count must be \u2265 1.");
        gui::ShowMessage("second & last");
    };
    EXPECT_EQ(drive::CollectMessageBoxes([&] { drive::Click(window().go()); }),
              (std::vector<std::string>{"The count must be \u2265 1.", "second & last"}));
}

// Whether or not a window manager hands the activation back, the window a box belonged to is
// active again once the box is gone, and hears of it.
TEST_F(BackendTest, MessageBoxReactivatesItsOwner) {
    const int before = window().activations;
    drive::CollectMessageBoxes([] { gui::ShowMessage("x"); });
    EXPECT_TRUE(SettleInto([&] { return window().Active(); }));
    EXPECT_GT(window().activations, before);
}

// A window brought to the front while its message box is open (as the about window's hand-over
// does, whenever it comes due) leaves the box in front and active, so the keys still reach the
// box: the window hears of no activation until the box is gone, and is active again then.
TEST_F(BackendTest, WindowShownWhileItsMessageBoxIsOpenLeavesTheBoxActive) {
    bool boxClosed = false;
    bool shownWhileBoxOpen = false;
    int activationsUnderTheBox = -1;
    window().go().onAction = [&] {
        // Posted first, so it runs inside the box's own loop, before the box is answered.
        gui::Backend().post([&] {
            const int before = window().activations;
            window().Show();
            shownWhileBoxOpen = !boxClosed;
            activationsUnderTheBox = window().activations - before;
        });
        gui::ShowMessage("x");
        boxClosed = true;
    };
    EXPECT_EQ(drive::CollectMessageBoxes([&] { drive::Click(window().go()); }),
              std::vector<std::string>{"x"});
    ASSERT_TRUE(shownWhileBoxOpen);
    EXPECT_EQ(activationsUnderTheBox, 0);
    EXPECT_TRUE(drive::WaitUntil([&] { return window().Active(); }, 5000));
}

} // namespace
} // namespace backend_test
