// The text area: exact text, fast appends shown once events run, user edits, and the time of a
// long run (printed, never asserted).

#include "gui/testing/driver.h"
#include "gui/yield.h"

#include "test_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace win32_test {
namespace {

// Checks the text area of a real window from two sides: the string Text() returns, and what a user
// gets by selecting everything and copying it. Each test starts with a window newly opened by
// SetUp, then sets, appends or types text, and TearDown closes every window. Most tests run events
// before copying, since appended text may still be waiting to reach the control, while Text() is
// expected to be exact without that.
class TextArea : public ::testing::Test {
  protected:
    void SetUp() override {
        w = &Open<TestWindow>();
        Settle();
    }
    void TearDown() override { CloseAll(); }

    // What the user would copy out of the area: everything selected, then Ctrl+C.
    std::string CopiedByUser() {
        gui::testing::PressShortcut(*w, &w->area(), "Ctrl+A");
        gui::testing::PressShortcut(*w, &w->area(), "Ctrl+C");
        return gui::testing::ClipboardText();
    }
    TestWindow* w = nullptr;
};

TEST_F(TextArea, AppendsAreExactAndReachTheControl) {
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        // The numbers jump about (0, 919, 838 for the first three lines), so a lost, doubled or
        // swapped line changes the result.
        const std::string line = std::to_string(i * 7919 % 1000) + "\r\n";
        w->area().AppendText(line);
        expected += line;
    }
    EXPECT_EQ(w->area().Text(), expected);
    gui::testing::ProcessEvents(20);
    EXPECT_EQ(CopiedByUser(), expected);
}

TEST_F(TextArea, LoneLineFeedsBecomeLineBreaks) {
    w->area().SetText("a\nb");
    // The "\r" and its "\n" come in separate appends but must join into one break; otherwise an
    // empty line would stand between "b" and "c".
    w->area().AppendText("\r");
    w->area().AppendText("\nc\n");
    EXPECT_EQ(w->area().Text(), "a\r\nb\r\nc\r\n");
}

TEST_F(TextArea, SetTextReplacesPendingAppends) {
    // No events run before SetText, so this line may still be pending; it must vanish and not turn
    // up after the "x".
    w->area().AppendText("1\r\n");
    w->area().SetText("x");
    w->area().AppendText("y");
    gui::testing::ProcessEvents(20);
    EXPECT_EQ(w->area().Text(), "xy");
    EXPECT_EQ(CopiedByUser(), "xy");
}

TEST_F(TextArea, UserTypingAndAppendsCombine) {
    w->area().AppendText("1\r\n");
    gui::testing::ProcessEvents(10);
    gui::testing::PressShortcut(*w, &w->area(), "Ctrl+End");
    gui::testing::TypeText(w->area(), "ab");
    gui::testing::PressKey(w->area(), gui::testing::SpecialKey::Return);
    w->area().AppendText("2\r\n");
    EXPECT_EQ(w->area().Text(), "1\r\nab\r\n2\r\n");
}

TEST_F(TextArea, HasNoLengthLimit) {
    // 4000 lines of 11 characters make 44,000, and 88,000 after the append, more than a 16-bit
    // length can hold.
    std::string block;
    for (int i = 0; i < 4000; ++i)
        block += "123456789\r\n";
    w->area().SetText(block);
    w->area().AppendText(block);
    gui::testing::ProcessEvents(10);
    EXPECT_EQ(w->area().Text(), block + block);
    EXPECT_EQ(CopiedByUser(), block + block);
}

// One appendText and one yield point per line, with the window on screen, as a long run does.
TEST_F(TextArea, LongRunTiming) {
    const char* lines = std::getenv("VARDELUME_LONG_RUN_LINES");
    const int kLines = lines ? std::atoi(lines) : 99999;
    std::string expected;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLines; ++i) {
        std::string line = std::to_string(i * 48271 % 1000000) + "\r\n";
        w->area().AppendText(line);
        expected += line;
        ASSERT_TRUE(gui::YieldPoint());
    }
    const auto appended = std::chrono::steady_clock::now();
    // Both times count from the same start, so the second figure includes the first.
    gui::testing::ProcessEvents(0);
    const auto shown = std::chrono::steady_clock::now();
    using ms = std::chrono::milliseconds;
    std::printf("[ timing ] %d lines appended with a yield point each: %lld ms, shown after "
                "%lld ms\n",
                kLines,
                static_cast<long long>(std::chrono::duration_cast<ms>(appended - start).count()),
                static_cast<long long>(std::chrono::duration_cast<ms>(shown - start).count()));
    EXPECT_EQ(w->area().Text(), expected);
    EXPECT_EQ(CopiedByUser(), expected);
}

} // namespace
} // namespace win32_test
