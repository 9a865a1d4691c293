// The text area: exact text, fast appends shown once events run, and the user's own edits.
#include "test_window.h"

#include "gui/testing/driver.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace backend_test {
namespace {

namespace drive = gui::testing;

struct AppendCase {
    const char* name;
    std::vector<std::string> appends;
    std::string text;
};

TEST_F(BackendTest, AppendedTextIsExactBeforeAndAfterTheWidgetCatchesUp) {
    const std::vector<AppendCase> cases{
        {"lines", {"1\r\n", "22\r\n", "-3\r\n"}, "1\r\n22\r\n-3\r\n"},
        {"break split across appends", {"7\r", "\n8\r", "\n"}, "7\r\n8\r\n"},
        {"empty appends", {"", "5\r\n", ""}, "5\r\n"},
        {"UTF-8", {"\u2265 1\r\n", "\u00e9\r\n"}, "\u2265 1\r\n\u00e9\r\n"},
        {"no final break", {"+0.123456\r\n", "9"}, "+0.123456\r\n9"},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        window().area().SetText("");
        for (const std::string& a : c.appends)
            window().area().AppendText(a);
        EXPECT_EQ(window().area().Text(), c.text);
        drive::ProcessEvents(20);
        EXPECT_EQ(window().area().Text(), c.text);
        EXPECT_EQ(CopiedFromTheArea(window()), c.text);
    }
}

TEST_F(BackendTest, ManyAppendsAreExactAndReachTheControl) {
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        const std::string line = std::to_string(i * 7919 % 1000) + "\r\n";
        window().area().AppendText(line);
        expected += line;
    }
    EXPECT_EQ(window().area().Text(), expected);
    drive::ProcessEvents(20);
    EXPECT_EQ(CopiedFromTheArea(window()), expected);
}

TEST_F(BackendTest, SetTextReplacesEverythingAppendedSoFar) {
    gui::Control& area = window().area();
    area.AppendText("1\r\n2\r\n");
    area.SetText("a\r\nb");
    EXPECT_EQ(area.Text(), "a\r\nb");
    area.AppendText("\r\nc\r\n");
    drive::ProcessEvents(20);
    EXPECT_EQ(area.Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(CopiedFromTheArea(window()), "a\r\nb\r\nc\r\n");

    area.AppendText("1\r\n");
    area.SetText("x");
    area.AppendText("y");
    drive::ProcessEvents(20);
    EXPECT_EQ(area.Text(), "xy");
    EXPECT_EQ(CopiedFromTheArea(window()), "xy");
    EXPECT_EQ(window().note().Text(), "Two lines\r\nof text");
}

TEST_F(BackendTest, UserTypingAndAppendsCombine) {
    gui::Control& area = window().area();
    area.AppendText("1\r\n");
    drive::ProcessEvents(10);
    drive::PressShortcut(window(), &area, "Ctrl+End");
    drive::TypeText(area, "ab");
    drive::PressKey(area, drive::SpecialKey::Return);
    area.AppendText("2\r\n");
    EXPECT_EQ(area.Text(), "1\r\nab\r\n2\r\n");
}

TEST_F(BackendTest, TextAreaHasNoLengthLimit) {
    std::string block;
    for (int i = 0; i < 4000; ++i)
        block += "123456789\r\n";
    window().area().SetText(block);
    window().area().AppendText(block);
    drive::ProcessEvents(10);
    EXPECT_EQ(window().area().Text(), block + block);
    EXPECT_EQ(CopiedFromTheArea(window()), block + block);
}

// The program's line breaks are "\r\n"; a lone line feed becomes one, also where an append
// completes a carriage return that the one before ended with.
TEST_F(BackendTest, LoneLineFeedsBecomeLineBreaks) {
    window().area().SetText("a\nb");
    window().area().AppendText("\r");
    window().area().AppendText("\nc\n");
    EXPECT_EQ(window().area().Text(), "a\r\nb\r\nc\r\n");
}

// The caret keys in the output area, one after another as a user presses them: up and down keep
// to the x where they began (the last line has the first one's text, so the same x lies at the
// same place), and a key without Shift collapses a selection to its own end.
TEST_F(BackendTest, CaretKeysMoveAsTheTextModelSays) {
    struct Step {
        const char* chord;
        std::size_t start, end; // the selection after it; the caret when they are equal
    };
    const Step steps[] = {
        {"Ctrl+Home", 0, 0},   {"Ctrl+Right", 3, 3}, {"Right", 4, 4},      {"End", 5, 5},
        {"Down", 9, 9},        {"Down", 11, 11},     {"Down", 18, 18},     {"Home", 13, 13},
        {"Shift+End", 13, 18}, {"Left", 13, 13},     {"Up", 11, 11},       {"PageUp", 0, 0},
        {"Shift+Down", 0, 7},  {"Right", 7, 7},      {"PageDown", 13, 13}, {"Ctrl+End", 18, 18},
    };
    gui::Control& area = window().area();
    area.SetText("ab cd\r\nef\r\n\r\nab cd");
    drive::ProcessEvents(10);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.chord);
        drive::PressShortcut(window(), &area, step.chord);
        EXPECT_EQ(drive::Selection(area), std::make_pair(step.start, step.end));
    }
}

} // namespace
} // namespace backend_test
