// Input through the Qt backend: the key handler and the mask of text fields, menu shortcuts,
// radio buttons, tab order, the default button, and the window's own key and mouse events.
#include "test_window.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qt_test {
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
TEST_F(QtBackendTest, KeyHandlerSeesEveryKeyFirstAndMaySwallowIt) {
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

// A swallowed arrow key leaves the caret where it was: the next digit lands at the end.
TEST_F(QtBackendTest, SwallowedCaretKeysDoNotMoveTheCaret) {
    window().field().SetText("12");
    window().swallow = [](std::string_view key) { return key == "\x1f"; };
    drive::PressKey(window().field(), Key::Left);
    drive::PressKey(window().field(), Key::Home);
    drive::TypeChar(window().field(), U'3');
    EXPECT_EQ(window().field().Text(), "123");
}

TEST_F(QtBackendTest, MaskTakesDigitsAndLengthLimitsTypingAndPasting) {
    drive::TypeText(window().field(), "1a2-3.4/5678");
    EXPECT_EQ(window().field().Text(), "123456");
    window().count().SetText("");
    drive::TypeText(window().count(), "-./1234");
    EXPECT_EQ(window().count().Text(), "-./12");
    EXPECT_EQ(drive::MaxLength(window().field()), 6);
    EXPECT_EQ(drive::MaxLength(window().count()), 5);
    EXPECT_EQ(drive::MaxLength(window().output()), 0);

    // Pasted text skips the key handler and the mask, not the length limit.
    window().field().SetText("");
    window().keys.clear();
    drive::SetClipboardText("abcdefgh");
    drive::PressShortcut(window(), &window().field(), "Ctrl+V");
    EXPECT_EQ(window().field().Text(), "abcdef");
    EXPECT_TRUE(window().keys.empty());
}

// The program's filter beeps at everything that is no digit; the menu's shortcuts must not
// reach it, nor must the Ctrl press that comes first.
TEST_F(QtBackendTest, MenuShortcutsWinOverTheKeyHandler) {
    window().swallow = [](std::string_view key) {
        const bool refused = key.empty() || key[0] < '0' || key[0] > '9';
        if (refused)
            gui::Beep();
        return refused;
    };
    const long beeps = gui::BeepCount();
    window().field().SetText("");
    drive::SetClipboardText("4242");
    drive::PressShortcut(window(), &window().field(), "Ctrl+V");
    EXPECT_EQ(window().field().Text(), "4242");
    drive::SelectAll(window().field());
    drive::SetClipboardText("");
    drive::PressShortcut(window(), &window().field(), "Ctrl+C");
    EXPECT_EQ(drive::ClipboardText(), "4242");
    EXPECT_TRUE(window().keys.empty());
    EXPECT_EQ(gui::BeepCount(), beeps);

    // Quitting closes the window at once, and the event loop destroys it: only the window list
    // is left to ask.
    const TestWindow* w = &window();
    const int closes = TestWindow::closesSeen;
    drive::PressShortcut(window(), &window().field(), "Ctrl+Q");
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
    EXPECT_EQ(TestWindow::closesSeen, closes + 1);
    EXPECT_TRUE(drive::WaitUntil(
        [w] {
            const auto open = gui::OpenWindows();
            return std::find(open.begin(), open.end(), w) == open.end();
        },
        2000));
}

TEST_F(QtBackendTest, RadioButtonsExcludeWithinTheirGroupAndActOnlyForTheUser) {
    TestWindow& w = window();
    EXPECT_TRUE(w.radioA().Value());
    EXPECT_TRUE(w.radioC().Value()) << "another container, so not excluded";
    drive::Click(w.radioB());
    EXPECT_FALSE(w.radioA().Value());
    EXPECT_TRUE(w.radioB().Value());
    EXPECT_TRUE(w.radioC().Value());
    EXPECT_EQ(w.actions, std::vector<std::string>{"RadioB"});

    w.radioA().SetValue(true);
    EXPECT_TRUE(w.radioA().Value());
    EXPECT_FALSE(w.radioB().Value());
    w.radioA().SetValue(false);
    EXPECT_FALSE(w.radioA().Value());
    EXPECT_FALSE(w.radioB().Value());
    EXPECT_EQ(w.actions, std::vector<std::string>{"RadioB"}) << "setValue raised an action";

    drive::Click(w.radioA());
    drive::PressKey(w.radioA(), Key::Down); // the keyboard selects within the group
    EXPECT_TRUE(w.radioB().Value());
    EXPECT_EQ(w.actions, (std::vector<std::string>{"RadioB", "RadioA", "RadioB"}));
}

// Tab order follows the tab indexes; the group box's buttons take the group box's place, and
// the text area, which is no tab stop, is skipped.
TEST_F(QtBackendTest, TabFollowsTheTabIndexes) {
    window().radioA().SetFocus();
    std::vector<std::string> visited{FocusName(window())};
    gui::Control* from = &window().radioA();
    for (int i = 0; i < 5; ++i) {
        drive::PressKey(*from, Key::Tab);
        visited.push_back(FocusName(window()));
        from = drive::FocusedControl(window());
        ASSERT_NE(from, nullptr);
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"RadioA", "Field", "Count", "Go", "RadioC", "RadioA"}));
}

TEST_F(QtBackendTest, ReturnPressesTheDefaultButton) {
    drive::PressKey(window().radioC(), Key::Return);
    EXPECT_EQ(window().actions, std::vector<std::string>{"Go"});
}

// A press on a control that ignores it travels on to its parents: the window hears it once.
TEST_F(QtBackendTest, WindowHearsKeysAndPressesOnceEach) {
    TestWindow& w = window();
    w.windowEvents = true;
    drive::KeyInWindow(w, U'q');
    EXPECT_EQ(w.windowKeys, std::vector<std::string>{"q"});
    drive::TypeChar(w.count(), U'7');
    EXPECT_EQ(w.keys, std::vector<std::string>{"7"});
    EXPECT_EQ(w.windowKeys, (std::vector<std::string>{"q", "7"}));

    drive::MouseDownInWindow(w, 15, 180);  // on the label
    drive::MouseDownInWindow(w, 390, 290); // on the window itself
    drive::Click(w.picture());
    EXPECT_EQ(w.canvasPresses, (std::vector<std::pair<int, int>>{{20, 20}}));
    EXPECT_EQ(w.windowPresses,
              (std::vector<std::pair<int, int>>{{15, 180}, {390, 290}, {30, 230}}));

    drive::PointerEnter(w.picture());
    drive::PointerLeave(w.picture());
    EXPECT_EQ(w.enters, 1);
    EXPECT_EQ(w.exits, 1);
}

TEST_F(QtBackendTest, MenuBarAsDrawnAndItsItems) {
    const std::vector<std::string> expected{"File",  "  Quit", "Edit",    "  Undo",  "  -",
                                            "  Cut", "  Copy", "  Paste", "  Clear", "  About Q&A"};
    EXPECT_EQ(drive::MenuTexts(window()), expected);

    window().count().SetFocus();
    drive::SetClipboardText("");
    EXPECT_FALSE(drive::MenuItemEnabled(window(), "EditPaste"));
    drive::SetClipboardText("9");
    EXPECT_TRUE(drive::MenuItemEnabled(window(), "EditPaste"));
    EXPECT_FALSE(drive::MenuItemEnabled(window(), "EditCopy"));
    drive::SelectAll(window().count());
    EXPECT_TRUE(drive::MenuItemEnabled(window(), "EditCopy"));
    drive::ChooseMenuItem(window(), "EditPaste");
    EXPECT_EQ(window().count().Text(), "9");
    EXPECT_TRUE(drive::MenuItemEnabled(window(), "EditUndo"));
    drive::ChooseMenuItem(window(), "EditUndo");
    EXPECT_EQ(window().count().Text(), "1");
}

TEST_F(QtBackendTest, ActivationAndTheUsersClose) {
    const int before = window().activations;
    EXPECT_GE(before, 1);
    drive::LeaveAndReturn(window());
    EXPECT_TRUE(drive::WaitUntil([&] { return window().Active(); }, 2000));
    EXPECT_EQ(window().activations, before + 1);

    // The close is the layer's: Close raised, the window destroyed once no handler runs.
    const TestWindow* w = &window();
    const int closes = TestWindow::closesSeen;
    drive::CloseByUser(window());
    EXPECT_EQ(TestWindow::closesSeen, closes + 1);
    drive::ProcessEvents(10);
    const auto& open = gui::OpenWindows();
    EXPECT_EQ(std::find(open.begin(), open.end(), w), open.end());
}

} // namespace
} // namespace qt_test
