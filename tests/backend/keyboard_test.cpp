// Keys through the real event loop: the key handler of text fields, the mask, the length limit,
// Tab and Return, and shortcuts that go to the menu before the key handler.
#include "test_window.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace backend_test {
namespace {

namespace drive = gui::testing;
using Key = drive::SpecialKey;

std::string FocusName(TestWindow& w) {
    gui::Control* c = drive::FocusedControl(w);
    return c ? c->Name() : std::string("(none)");
}

struct KeyCase {
    const char* name;
    std::function<void(gui::Control&)> press;
    bool swallow;                  // what the key handler answers
    std::vector<std::string> keys; // what the key handler saw
    std::string text;              // the field's text afterwards, from "12"
    std::string focus;             // the focused control afterwards
};

// The mask field holds "12" with the caret at its end when each key is pressed.
TEST_F(BackendTest, KeyHandlerSeesEveryKeyFirstAndMaySwallowIt) {
    const auto type = [](char32_t ch) { return [ch](gui::Control& c) { drive::TypeChar(c, ch); }; };
    const auto press = [](Key k) { return [k](gui::Control& c) { drive::PressKey(c, k); }; };
    const std::vector<KeyCase> cases{
        {"digit passes", type(U'3'), false, {"3"}, "123", "Field"},
        {"digit swallowed", type(U'3'), true, {"3"}, "12", "Field"},
        {"letter swallowed", type(U'a'), true, {"a"}, "12", "Field"},
        {"letter passes the handler, not the mask", type(U'a'), false, {"a"}, "12", "Field"},
        {"minus passes the handler, not the mask", type(U'-'), false, {"-"}, "12", "Field"},
        {"non-ASCII as UTF-8", type(U'\u00e9'), true, {"\xc3\xa9"}, "12", "Field"},
        {"backspace passes", press(Key::Backspace), false, {"\x08"}, "1", "Field"},
        {"backspace swallowed", press(Key::Backspace), true, {"\x08"}, "12", "Field"},
        {"tab passes and moves on", press(Key::Tab), false, {"\x09"}, "12", "Count"},
        {"tab swallowed stays", press(Key::Tab), true, {"\x09"}, "12", "Field"},
        {"return", press(Key::Return), true, {"\r"}, "12", "Field"},
        {"escape", press(Key::Escape), true, {"\x1b"}, "12", "Field"},
        {"delete", press(Key::Delete), true, {"\x7f"}, "12", "Field"},
        {"left", press(Key::Left), true, {"\x1f"}, "12", "Field"},
        {"home", press(Key::Home), true, {"\x1f"}, "12", "Field"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        window().field().SetText("12");
        window().field().SetFocus();
        window().keys.clear();
        window().swallow = [&c](std::string_view) { return c.swallow; };
        c.press(window().field());
        EXPECT_EQ(window().keys, c.keys);
        EXPECT_EQ(window().field().Text(), c.text);
        EXPECT_EQ(FocusName(window()), c.focus);
    }
    EXPECT_TRUE(window().actions.empty()) << "Return reached the default button";
}

TEST_F(BackendTest, RefusedCharactersInsertNothingAndDigitsPass) {
    TestWindow& w = window();
    w.swallow = TestWindow::Refuse();
    const long beeps = gui::BeepCount();
    drive::TypeText(w.count(), "1a 2+");
    EXPECT_EQ(w.count().Text(), "12");
    EXPECT_EQ(w.keys, (std::vector<std::string>{"1", "a", " ", "2", "+"}));
    EXPECT_EQ(gui::BeepCount() - beeps, 3);
}

TEST_F(BackendTest, CharactersOffTheKeyboardReachTheKeyHandlerWhole) {
    TestWindow& w = window();
    w.swallow = TestWindow::Refuse();
    drive::TypeText(w.count(), "\xC3\xA9\xF0\x9F\x98\x80"); // é, then an emoji
    EXPECT_EQ(w.keys, (std::vector<std::string>{"\xC3\xA9", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(w.count().Text(), "");
}

struct CaretCase {
    const char* name;
    Key key;
    const char* seen;
    bool swallow;
    const char* textAfter;  // typed "123" first, caret at the end
    const char* typedAfter; // "9" typed after the key shows where the caret is
};

class CaretKeys : public BackendTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretKeys, ReachTheKeyHandlerAndChangeNothingWhenSwallowed) {
    const CaretCase& c = GetParam();
    TestWindow& w = window();
    drive::TypeText(w.count(), "123");
    w.keys.clear();
    w.swallow = c.swallow ? TestWindow::SwallowEverything() : TestWindow::PassEverything();
    drive::PressKey(w.count(), c.key);
    ASSERT_EQ(w.keys, (std::vector<std::string>{c.seen}));
    EXPECT_EQ(w.count().Text(), c.textAfter);
    EXPECT_TRUE(w.count().HasFocus());
    w.swallow = TestWindow::PassEverything();
    drive::TypeChar(w.count(), U'9');
    EXPECT_EQ(w.count().Text(), c.typedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Backend, CaretKeys,
    ::testing::Values(CaretCase{"BackspaceSwallowed", Key::Backspace, "\x08", true, "123", "1239"},
                      CaretCase{"BackspaceDeletes", Key::Backspace, "\x08", false, "12", "129"},
                      CaretCase{"LeftSwallowed", Key::Left, "\x1f", true, "123", "1239"},
                      CaretCase{"LeftMoves", Key::Left, "\x1f", false, "123", "1293"},
                      CaretCase{"HomeSwallowed", Key::Home, "\x1f", true, "123", "1239"},
                      CaretCase{"HomeMoves", Key::Home, "\x1f", false, "123", "9123"},
                      CaretCase{"EscapeSwallowed", Key::Escape, "\x1b", true, "123", "1239"}),
    [](const auto& row) { return std::string(row.param.name); });

// A swallowed arrow key leaves the caret where it was: the next digit lands at the end.
TEST_F(BackendTest, SwallowedCaretKeysDoNotMoveTheCaret) {
    window().field().SetText("12");
    window().swallow = [](std::string_view key) { return key == "\x1f"; };
    drive::PressKey(window().field(), Key::Left);
    drive::PressKey(window().field(), Key::Home);
    drive::TypeChar(window().field(), U'3');
    EXPECT_EQ(window().field().Text(), "123");
}

TEST_F(BackendTest, DeleteIsReportedAndSwallowed) {
    TestWindow& w = window();
    drive::TypeText(w.count(), "12");
    drive::PressKey(w.count(), Key::Home);
    w.keys.clear();
    w.swallow = TestWindow::SwallowEverything();
    drive::PressKey(w.count(), Key::Delete);
    EXPECT_EQ(w.keys, (std::vector<std::string>{"\x7f"}));
    EXPECT_EQ(w.count().Text(), "12");
}

TEST_F(BackendTest, MaskTakesDigitsAndLengthLimitsTypingAndPasting) {
    TestWindow& w = window();
    drive::TypeText(w.field(), "1a2-3.4/5678");
    EXPECT_EQ(w.field().Text(), "123456");
    EXPECT_EQ(w.keys.size(), 12U) << "the key handler sees each key before the mask";
    drive::TypeText(w.count(), "-./1234");
    EXPECT_EQ(w.count().Text(), "-./12");
    // The native limit is the layer's (FieldLengthLimit), a field without one's included.
    const std::pair<gui::Control*, int> limits[] = {{&w.field(), 6},
                                                    {&w.count(), 5},
                                                    {&w.free(), gui::kFieldLengthWithoutLimit},
                                                    {&w.area(), 0}};
    for (const auto& [control, limit] : limits)
        EXPECT_EQ(drive::MaxLength(*control), limit) << control->Name();

    // Pasted text skips the key handler and the mask, not the length limit, and a field keeps
    // only the pasted text's first line, up to a NUL.
    constexpr std::string_view kEightNulNine("8\0009", 3);
    struct Paste {
        gui::Control* control;
        std::string_view clipboard;
        std::string_view text;
    };
    const Paste pastes[] = {{&w.field(), "abcdefgh", "abcdef"}, {&w.count(), "abcdefgh", "abcde"},
                            {&w.field(), "12\r\n34", "12"},     {&w.field(), "5\n6", "5"},
                            {&w.count(), "\r\n7", ""},          {&w.field(), kEightNulNine, "8"}};
    for (const Paste& paste : pastes) {
        SCOPED_TRACE(std::string(paste.control->Name()) + " <- " + std::string(paste.clipboard));
        paste.control->SetText("");
        w.keys.clear();
        drive::SetClipboardText(std::string(paste.clipboard));
        drive::PressShortcut(w, paste.control, "Ctrl+V");
        EXPECT_EQ(paste.control->Text(), paste.text);
        EXPECT_TRUE(w.keys.empty());
    }
}

// The program's fields beep at everything that is no digit; the menu's shortcuts must not reach
// the key handler, nor must the Ctrl press that comes first.
TEST_F(BackendTest, MenuShortcutsWinOverTheKeyHandler) {
    TestWindow& w = window();
    w.swallow = [](std::string_view key) {
        const bool refused = key.empty() || key[0] < '0' || key[0] > '9';
        if (refused)
            gui::Beep();
        return refused;
    };
    const long beeps = gui::BeepCount();
    drive::SetClipboardText("4242");
    drive::PressShortcut(w, &w.field(), "Ctrl+V");
    EXPECT_EQ(w.field().Text(), "4242");
    drive::SelectAll(w.field());
    drive::SetClipboardText("");
    drive::PressShortcut(w, &w.field(), "Ctrl+C");
    EXPECT_EQ(drive::ClipboardText(), "4242");
    drive::PressShortcut(w, &w.field(), "Ctrl+M");
    EXPECT_EQ(w.marks, 1);
    EXPECT_TRUE(w.keys.empty());
    EXPECT_EQ(gui::BeepCount(), beeps);

    // Quitting closes the window at once, and the event loop destroys it: only the window list
    // is left to ask.
    const int closes = TestWindow::closesSeen;
    drive::PressShortcut(w, &w.field(), "Ctrl+Q");
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
    EXPECT_EQ(TestWindow::closesSeen, closes + 1);
    drive::ProcessEvents(10); // a task of the event loop destroys a closed window
    EXPECT_TRUE(gui::OpenWindows().empty()) << "closed and destroyed";
}

// Tab order follows the tab indexes: the group box first (a radio group is one stop, at its
// chosen button), then the window's controls; the text area, which is no tab stop, is skipped.
TEST_F(BackendTest, TabFollowsTheTabIndexesAcrossContainers) {
    TestWindow& w = window();
    w.one().SetFocus();
    std::vector<std::string> visited{FocusName(w)};
    gui::Control* from = &w.one();
    for (int i = 0; i < 5; ++i) {
        drive::PressKey(*from, Key::Tab);
        visited.push_back(FocusName(w));
        from = drive::FocusedControl(w);
        ASSERT_NE(from, nullptr);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"One", "Field", "Count", "Go", "Three", "One"}));
    EXPECT_TRUE(w.actions.empty()) << "focus alone chooses no radio button";
}

TEST_F(BackendTest, ReturnPressesTheDefaultButtonUnlessSwallowed) {
    TestWindow& w = window();
    drive::PressKey(w.three(), Key::Return);
    EXPECT_EQ(w.actions, std::vector<std::string>{"Go"});
    w.swallow = TestWindow::Refuse();
    drive::PressKey(w.count(), Key::Return);
    EXPECT_EQ(w.ActionsOf("Go"), 2);
    w.swallow = TestWindow::SwallowEverything();
    drive::PressKey(w.count(), Key::Return);
    EXPECT_EQ(w.ActionsOf("Go"), 2);
}

} // namespace
} // namespace backend_test
