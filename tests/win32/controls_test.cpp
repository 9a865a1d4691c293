// Buttons, radio buttons, the canvas, message boxes, timers, menus and edit commands.

#include "gui/backend.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"
#include "gui/timer.h"
#include "gui/yield.h"

#include "test_window.h"

#include <gtest/gtest.h>

namespace win32_test {
namespace {

class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        w = &Open<TestWindow>();
        Settle();
    }
    void TearDown() override { CloseAll(); }
    TestWindow* w = nullptr;
};

TEST_F(Controls, PushButtonActsOnClick) {
    gui::testing::Click(w->go());
    EXPECT_EQ(w->goActions, 1);
}

TEST_F(Controls, RadioButtonsExcludeEachOtherAndActOnlyForTheUser) {
    EXPECT_TRUE(w->one().Value());
    gui::testing::Click(w->two());
    EXPECT_TRUE(w->two().Value());
    EXPECT_FALSE(w->one().Value());
    EXPECT_EQ(w->twoActions, 1);

    w->one().SetValue(true);
    gui::testing::ProcessEvents(20);
    EXPECT_TRUE(w->one().Value());
    EXPECT_FALSE(w->two().Value());
    EXPECT_EQ(w->oneActions, 0) << "the program's own choice raises nothing";

    gui::testing::Click(w->one());
    EXPECT_EQ(w->oneActions, 1) << "every click on a radio button is reported";
}

TEST_F(Controls, ArrowKeysChooseTheNextRadioButton) {
    gui::testing::PressKey(w->one(), gui::testing::SpecialKey::Down);
    EXPECT_TRUE(w->two().Value());
    EXPECT_TRUE(w->two().HasFocus());
    EXPECT_EQ(w->twoActions, 1);
}

TEST_F(Controls, HiddenControlsTakeNoClickAndNoFocus) {
    w->go().SetVisible(false);
    EXPECT_FALSE(w->go().Visible());
    gui::testing::Click(w->go());
    EXPECT_EQ(w->goActions, 0);
    w->plain().SetFocus();
    w->plain().SetVisible(false);
    EXPECT_FALSE(w->plain().HasFocus());
}

TEST_F(Controls, CanvasReportsPointerAndPresses) {
    gui::testing::PointerEnter(w->picture());
    EXPECT_EQ(w->enters, 1);
    gui::testing::PointerLeave(w->picture());
    EXPECT_EQ(w->exits, 1);
    const auto boxes =
        gui::testing::CollectMessageBoxes([&] { gui::testing::Click(w->picture()); });
    ASSERT_EQ(w->presses.size(), 1U);
    EXPECT_EQ(w->presses[0], std::make_pair(20, 15)); // the centre, in canvas units
    EXPECT_EQ(boxes, (std::vector<std::string>{"Pressed at 20,15"}));
}

TEST_F(Controls, MessageBoxesShowTheirTextExactly) {
    const auto boxes = gui::testing::CollectMessageBoxes([] {
        gui::ShowMessage("Low \xE2\x89\xA5 high");
        gui::ShowMessage("Second one.");
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"Low \xE2\x89\xA5 high", "Second one."}));
}

TEST_F(Controls, MessageBoxReactivatesItsOwner) {
    const int before = w->activations;
    gui::testing::CollectMessageBoxes([] { gui::ShowMessage("x"); });
    gui::testing::ProcessEvents(50);
    EXPECT_TRUE(w->Active());
    EXPECT_GT(w->activations, before);
}

TEST(Timers, FireFromTheEventLoopOnceWhenSingleShot) {
    int fired = 0;
    gui::Timer timer("T", {.periodMs = 30, .singleShot = true});
    timer.onAction = [&] { ++fired; };
    timer.Start();
    EXPECT_TRUE(gui::testing::WaitUntil([&] { return fired == 1; }, 2000));
    gui::testing::ProcessEvents(100);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Pending());
}

TEST(Timers, StopPreventsFiringAndPeriodicKeepsGoing) {
    int stopped = 0, periodic = 0;
    gui::Timer a("A", {.periodMs = 30, .singleShot = true});
    gui::Timer b("B", {.periodMs = 20, .singleShot = false});
    a.onAction = [&] { ++stopped; };
    b.onAction = [&] { ++periodic; };
    a.Start();
    a.Stop();
    b.Start();
    EXPECT_TRUE(gui::testing::WaitUntil([&] { return periodic >= 3; }, 3000));
    EXPECT_EQ(stopped, 0);
}

TEST(Posting, TasksRunInOrderAfterTheCurrentEvent) {
    std::vector<int> ran;
    gui::Backend().post([&] { ran.push_back(1); });
    gui::Backend().post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    gui::testing::ProcessEvents(10);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(Controls, MenuBarShowsDrawnEntriesInOrder) {
    EXPECT_EQ(gui::testing::MenuTexts(*w),
              (std::vector<std::string>{"File", "  Quit", "Edit", "  Undo", "  -", "  Cut",
                                        "  Copy", "  Paste", "  Clear", "  About Test", "Tools",
                                        "  Mark"}));
}

TEST_F(Controls, MenuItemsFollowTheFocusedTextControl) {
    w->plain().SetText("abc");
    w->plain().SetFocus();
    EXPECT_FALSE(gui::testing::MenuItemEnabled(*w, "EditCopy")) << "nothing selected";
    gui::testing::SetClipboardText("z");
    EXPECT_TRUE(gui::testing::MenuItemEnabled(*w, "EditPaste"));
    gui::testing::SelectAll(w->plain()); // its filter refuses Ctrl+A, as the program's fields do
    EXPECT_TRUE(gui::testing::MenuItemEnabled(*w, "EditCopy"));
    gui::testing::ChooseMenuItem(*w, "EditCopy");
    EXPECT_EQ(gui::testing::ClipboardText(), "abc");
    gui::testing::ChooseMenuItem(*w, "EditClear");
    EXPECT_EQ(w->plain().Text(), "");
    w->go().SetFocus();
    EXPECT_FALSE(gui::testing::MenuItemEnabled(*w, "EditPaste")) << "no text control focused";
    gui::testing::ChooseMenuItem(*w, "Mark");
    EXPECT_EQ(w->marks, 1);
}

} // namespace
} // namespace win32_test
