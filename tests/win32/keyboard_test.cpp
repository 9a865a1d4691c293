// Keys through the real message loop: the key filter, the mask, the length limit, Tab and
// shortcuts that go to the menu before the filter.

#include "gui/dialogs.h"
#include "gui/testing/driver.h"

#include "test_window.h"

#include <gtest/gtest.h>

namespace win32_test {
namespace {

using gui::testing::SpecialKey;

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        w = &Open<TestWindow>();
        Settle();
    }
    void TearDown() override { CloseAll(); }
    TestWindow* w = nullptr;
};

TEST_F(Keyboard, RefusedCharactersInsertNothingAndDigitsPass) {
    const long beeps = gui::BeepCount();
    gui::testing::TypeText(w->plain(), "1a 2+");
    EXPECT_EQ(w->plain().Text(), "12");
    EXPECT_EQ(w->keysSeen, (std::vector<std::string>{"1", "a", " ", "2", "+"}));
    EXPECT_EQ(gui::BeepCount() - beeps, 3);
}

TEST_F(Keyboard, CharactersOffTheKeyboardReachTheFilterWhole) {
    gui::testing::TypeText(w->plain(), "\xC3\xA9\xF0\x9F\x98\x80"); // é, then an emoji
    EXPECT_EQ(w->keysSeen, (std::vector<std::string>{"\xC3\xA9", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(w->plain().Text(), "");
}

struct SpecialCase {
    const char* name;
    SpecialKey key;
    const char* seen;
    bool swallow;
    const char* textAfter;  // typed "123" first, caret at the end
    const char* typedAfter; // "9" typed after the key shows where the caret is
};

class SpecialKeys : public Keyboard, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialKeys, ReachTheFilterAndChangeNothingWhenSwallowed) {
    const SpecialCase& c = GetParam();
    gui::testing::TypeText(w->plain(), "123");
    w->keysSeen.clear();
    w->swallowEverything = c.swallow;
    if (!c.swallow)
        w->passes += c.seen;
    gui::testing::PressKey(w->plain(), c.key);
    ASSERT_EQ(w->keysSeen, (std::vector<std::string>{c.seen}));
    EXPECT_EQ(w->plain().Text(), c.textAfter);
    EXPECT_TRUE(w->plain().HasFocus());
    w->swallowEverything = false;
    gui::testing::TypeChar(w->plain(), U'9');
    EXPECT_EQ(w->plain().Text(), c.typedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Win32, SpecialKeys,
    ::testing::Values(
        SpecialCase{"BackspaceSwallowed", SpecialKey::Backspace, "\x08", true, "123", "1239"},
        SpecialCase{"BackspaceDeletes", SpecialKey::Backspace, "\x08", false, "12", "129"},
        SpecialCase{"LeftSwallowed", SpecialKey::Left, "\x1f", true, "123", "1239"},
        SpecialCase{"LeftMoves", SpecialKey::Left, "\x1f", false, "123", "1293"},
        SpecialCase{"HomeSwallowed", SpecialKey::Home, "\x1f", true, "123", "1239"},
        SpecialCase{"HomeMoves", SpecialKey::Home, "\x1f", false, "123", "9123"},
        SpecialCase{"EscapeSwallowed", SpecialKey::Escape, "\x1b", true, "123", "1239"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Keyboard, DeleteIsReportedAndSwallowed) {
    gui::testing::TypeText(w->plain(), "12");
    gui::testing::PressKey(w->plain(), SpecialKey::Home);
    w->keysSeen.clear();
    w->swallowEverything = true;
    gui::testing::PressKey(w->plain(), SpecialKey::Delete);
    EXPECT_EQ(w->keysSeen, (std::vector<std::string>{"\x7f"}));
    EXPECT_EQ(w->plain().Text(), "12");
}

TEST_F(Keyboard, TabMovesTheFocusUnlessSwallowed) {
    w->field().SetFocus();
    gui::testing::PressKey(w->field(), SpecialKey::Tab);
    EXPECT_TRUE(w->plain().HasFocus());
    EXPECT_EQ(w->keysSeen, (std::vector<std::string>{"\x09"}));
    w->swallowEverything = true;
    gui::testing::PressKey(w->plain(), SpecialKey::Tab);
    EXPECT_TRUE(w->plain().HasFocus());
    EXPECT_EQ(w->plain().Text(), "");
}

// Group box first (a radio group is one stop, at its chosen button), then the window's controls
// by index.
TEST_F(Keyboard, TabFollowsTheTabIndexAcrossContainers) {
    w->one().SetFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        gui::Control* focus = gui::testing::FocusedControl(*w);
        ASSERT_NE(focus, nullptr);
        order.push_back(focus->Name());
        gui::testing::PressKey(*focus, SpecialKey::Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"One", "Field", "Plain", "Go", "One"}));
    EXPECT_EQ(w->oneActions + w->twoActions, 0) << "focus alone chooses no radio button";
}

TEST_F(Keyboard, MaskTakesOnlyDigitsAfterTheFilter) {
    gui::testing::TypeText(w->field(), "1-2.3");
    EXPECT_EQ(w->field().Text(), "123");
    EXPECT_EQ(w->keysSeen.size(), 5U);
    gui::testing::TypeText(w->plain(), "1-2");
    EXPECT_EQ(w->plain().Text(), "1-2");
}

TEST_F(Keyboard, LengthLimitHoldsForTypingAndPasting) {
    EXPECT_EQ(gui::testing::MaxLength(w->field()), 6);
    EXPECT_EQ(gui::testing::MaxLength(w->plain()), 5);
    EXPECT_EQ(gui::testing::MaxLength(w->area()), 0);
    gui::testing::TypeText(w->field(), "12345678");
    EXPECT_EQ(w->field().Text(), "123456");
    gui::testing::SetClipboardText("abcdefgh");
    gui::testing::PressShortcut(*w, &w->plain(), "Ctrl+V");
    EXPECT_EQ(w->plain().Text(), "abcde");
}

TEST_F(Keyboard, MenuShortcutsActBeforeTheFilter) {
    gui::testing::SetClipboardText("42");
    const long beeps = gui::BeepCount();
    gui::testing::PressShortcut(*w, &w->field(), "Ctrl+V");
    EXPECT_EQ(w->field().Text(), "42") << "pasted text is not masked or filtered";
    gui::testing::PressShortcut(*w, &w->field(), "Ctrl+M");
    EXPECT_EQ(w->marks, 1);
    EXPECT_TRUE(w->keysSeen.empty());
    EXPECT_EQ(gui::BeepCount(), beeps);
}

TEST_F(Keyboard, ReturnPressesTheDefaultButtonUnlessSwallowed) {
    gui::testing::PressKey(w->plain(), SpecialKey::Return);
    EXPECT_EQ(w->goActions, 1);
    w->swallowEverything = true;
    gui::testing::PressKey(w->plain(), SpecialKey::Return);
    EXPECT_EQ(w->goActions, 1);
}

TEST_F(Keyboard, QuitShortcutQuits) {
    gui::testing::PressShortcut(*w, &w->plain(), "Ctrl+Q");
    EXPECT_EQ(gui::testing::ExitCodeRequested(), 0);
    EXPECT_TRUE(gui::OpenWindows().empty()) << "closed and destroyed";
}

} // namespace
} // namespace win32_test
