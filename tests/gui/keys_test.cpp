// The key rule: which keys a menu shortcut takes, what the key-down handlers hear, and what the
// focused control or the window then does by itself.
#include "gui/keys.h"
#include "gui/menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gui {
namespace {

using K = Key;
using E = KeyEffect;
using Kind = ControlKind;

KeyPress Ch(char32_t c) {
    return {.key = K::Character, .character = c};
}
KeyPress Ctrl(char32_t c, bool shift = false) {
    return {.key = K::Character, .character = c, .shift = shift, .ctrl = true};
}
KeyPress Named(K key, bool shift = false, bool ctrl = false) {
    return {.key = key, .shift = shift, .ctrl = ctrl};
}

// A menu bar with the program's shortcuts, and an item that is not drawn.
class KeyRouteTest : public ::testing::Test {
  protected:
    KeyRouteTest() {
        bar_.AddMenu({.name = "File", .text = "File"});
        bar_.AddItem("File", {.name = "FileQuit", .text = "Quit", .shortcut = "Ctrl+Q"});
        bar_.AddItem("File",
                     {.name = "Hidden", .text = "Hidden", .shortcut = "Ctrl+H", .visible = false});
        bar_.AddMenu({.name = "Edit", .text = "Edit"});
        for (auto [name, key] : {std::pair{"EditUndo", "Ctrl+Z"},
                                 {"EditCut", "Ctrl+X"},
                                 {"EditCopy", "Ctrl+C"},
                                 {"EditPaste", "Ctrl+V"}})
            bar_.AddItem("Edit", {.name = name, .text = name, .shortcut = key});
    }
    MenuBar bar_;
};

struct RouteCase {
    const char* name;
    KeyPress press;
    std::optional<Kind> focused;
    const char* menuItem; // null: no menu item takes it
    std::optional<std::string> keyText;
    E effect;
};

const RouteCase kRoutes[] = {
    // The menu's shortcuts come first, wherever the focus is; nobody else hears them.
    {"CtrlQ", Ctrl('Q'), Kind::TextField, "FileQuit", std::nullopt, E::None},
    {"CtrlLowerZ", Ctrl('z'), Kind::TextField, "EditUndo", std::nullopt, E::None},
    {"CtrlV", Ctrl('V'), std::nullopt, "EditPaste", std::nullopt, E::None},
    {"CtrlCOnButton", Ctrl('C'), Kind::PushButton, "EditCopy", std::nullopt, E::None},
    // Other chords are keys without a character, like any other.
    {"CtrlA", Ctrl('A'), Kind::TextField, nullptr, "\x1f", E::Native},
    {"CtrlY", Ctrl('Y'), Kind::TextField, nullptr, "\x1f", E::Native},
    {"CtrlShiftZ", Ctrl('Z', true), Kind::TextField, nullptr, "\x1f", E::Native},
    {"CtrlB", Ctrl('B'), Kind::TextArea, nullptr, "\x1f", E::Native},
    {"CtrlDigit", Ctrl('1'), Kind::TextField, nullptr, "\x1f", E::Native},
    {"ItemNotDrawn", Ctrl('H'), Kind::TextField, nullptr, "\x1f", E::Native},
    {"CtrlIIsNoTab", Ctrl('I'), Kind::TextField, nullptr, "\x1f", E::Native},
    {"ShiftInsert", Named(K::Insert, true), Kind::TextField, nullptr, "\x1f", E::Native},
    {"CtrlInsert", Named(K::Insert, false, true), Kind::TextField, nullptr, "\x1f", E::Native},
    {"ShiftDelete", Named(K::Delete, true), Kind::TextField, nullptr, "\x7f", E::Native},
    // Typed characters, AltGr included.
    {"Digit", Ch('7'), Kind::TextField, nullptr, "7", E::Type},
    {"Letter", Ch('a'), Kind::TextArea, nullptr, "a", E::Type},
    {"AboveAscii", Ch(U'\u00e9'), Kind::TextField, nullptr, "\xc3\xa9", E::Type},
    {"AstralPlane", Ch(U'\U0001F600'), Kind::TextField, nullptr, "\xf0\x9f\x98\x80", E::Type},
    {"AltGrCharacter",
     {.key = K::Character, .character = U'\u20ac', .ctrl = true, .alt = true},
     Kind::TextField,
     nullptr,
     "\xe2\x82\xac",
     E::Type},
    {"ControlCharacterTyped", Ch(0x1b), Kind::TextField, nullptr, "\x1f", E::Type},
    {"LetterInWindow", Ch('x'), std::nullopt, nullptr, "x", E::None},
    {"SpaceOnButton", Ch(' '), Kind::PushButton, nullptr, " ", E::Native},
    {"SpaceOnRadio", Ch(' '), Kind::RadioButton, nullptr, " ", E::Native},
    {"LetterOnButton", Ch('x'), Kind::PushButton, nullptr, "x", E::None},
    // Keys without a character.
    {"Backspace", Named(K::Backspace), Kind::TextField, nullptr, "\x08", E::Native},
    {"Tab", Named(K::Tab), Kind::TextField, nullptr, "\x09", E::FocusNext},
    {"ShiftTab", Named(K::Tab, true), Kind::TextArea, nullptr, "\x09", E::FocusPrevious},
    {"TabInWindow", Named(K::Tab), std::nullopt, nullptr, "\x09", E::FocusNext},
    {"ReturnInField", Named(K::Return), Kind::TextField, nullptr, "\r", E::PressDefaultButton},
    {"ReturnInArea", Named(K::Return), Kind::TextArea, nullptr, "\r", E::Native},
    {"ReturnOnButton", Named(K::Return), Kind::PushButton, nullptr, "\r", E::PressFocusedButton},
    {"ReturnOnRadio", Named(K::Return), Kind::RadioButton, nullptr, "\r", E::PressDefaultButton},
    {"ReturnInWindow", Named(K::Return), std::nullopt, nullptr, "\r", E::PressDefaultButton},
    {"Escape", Named(K::Escape), Kind::TextField, nullptr, "\x1b", E::None},
    {"Delete", Named(K::Delete), Kind::TextField, nullptr, "\x7f", E::Native},
    {"LeftInField", Named(K::Left), Kind::TextField, nullptr, "\x1f", E::Native},
    {"HomeInArea", Named(K::Home), Kind::TextArea, nullptr, "\x1f", E::Native},
    {"FunctionKey", Named(K::Other), Kind::TextField, nullptr, "\x1f", E::Native},
    {"LeftOnRadio", Named(K::Left), Kind::RadioButton, nullptr, "\x1f", E::PreviousRadio},
    {"UpOnRadio", Named(K::Up), Kind::RadioButton, nullptr, "\x1f", E::PreviousRadio},
    {"DownOnRadio", Named(K::Down), Kind::RadioButton, nullptr, "\x1f", E::NextRadio},
    {"CtrlRightOnRadio", Named(K::Right, false, true), Kind::RadioButton, nullptr, "\x1f", E::None},
    {"DownOnButton", Named(K::Down), Kind::PushButton, nullptr, "\x1f", E::None},
    // A modifier alone: nobody hears it.
    {"ShiftAlone", Named(K::Modifier, true), Kind::TextField, nullptr, std::nullopt, E::None},
};

TEST_F(KeyRouteTest, EveryKeyTakesItsRoute) {
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE(c.name);
        const KeyRoute route = RouteKey(c.press, c.focused, &bar_);
        if (c.menuItem) {
            ASSERT_NE(route.menuItem, nullptr);
            EXPECT_EQ(route.menuItem->Name(), c.menuItem);
        } else {
            EXPECT_EQ(route.menuItem, nullptr);
        }
        EXPECT_EQ(route.keyText, c.keyText);
        EXPECT_EQ(route.effect, c.effect);
    }
}

TEST_F(KeyRouteTest, WithoutAMenuBarShortcutsAreKeysToo) {
    const KeyRoute route = RouteKey(Ctrl('V'), Kind::TextField, nullptr);
    EXPECT_EQ(route.menuItem, nullptr);
    EXPECT_EQ(route.keyText, "\x1f");
}

TEST(ShortcutMatchesTest, ModifiersMustMatchExactly) {
    EXPECT_TRUE(ShortcutMatches("Ctrl+Q", Ctrl('q')));
    EXPECT_TRUE(ShortcutMatches("ctrl+shift+z", Ctrl('Z', true)));
    EXPECT_FALSE(ShortcutMatches("Ctrl+Z", Ctrl('Z', true)));
    EXPECT_FALSE(ShortcutMatches("Ctrl+Shift+Z", Ctrl('Z')));
    EXPECT_FALSE(ShortcutMatches("Ctrl+Q", Ch('q')));
    EXPECT_TRUE(ShortcutMatches("Shift+Del", Named(K::Delete, true)));
    EXPECT_FALSE(ShortcutMatches("Shift+Del", Named(K::Insert, true)));
    EXPECT_TRUE(ShortcutMatches("Ctrl++", Ctrl('+')));
    EXPECT_FALSE(ShortcutMatches("Meta+Q", Ctrl('Q')));
    EXPECT_FALSE(ShortcutMatches("", Ctrl('Q')));
}

// The names of the one key table, as the menus and the test drivers write shortcuts.
struct ShortcutRow {
    const char* shortcut;
    std::optional<KeyPress> press;
};

const ShortcutRow kShortcutRows[] = {
    {"Ctrl+Q", Ctrl('Q')},
    {"ctrl+q", Ctrl('Q')},
    {"Ctrl+Shift+Z", Ctrl('Z', true)},
    {"Shift+Ctrl+Z", Ctrl('Z', true)},
    {"Alt+X", KeyPress{.key = K::Character, .character = 'X', .alt = true}},
    {"Ctrl+1", Ctrl('1')},
    {"Ctrl++", Ctrl('+')},
    {"Shift+Insert", Named(K::Insert, true)},
    {"Ctrl+Ins", Named(K::Insert, false, true)},
    {"Shift+Delete", Named(K::Delete, true)},
    {"Del", Named(K::Delete)},
    {"Ctrl+Home", Named(K::Home, false, true)},
    {"Ctrl+Shift+End", Named(K::End, true, true)},
    {"Ctrl+Left", Named(K::Left, false, true)},
    {"Shift+Right", Named(K::Right, true)},
    {"Up", Named(K::Up)},
    {"Shift+Down", Named(K::Down, true)},
    {"Return", Named(K::Return)},
    {"Enter", Named(K::Return)},
    {"Tab", Named(K::Tab)},
    {"Backspace", Named(K::Backspace)},
    {"Esc", Named(K::Escape)},
    {"Escape", Named(K::Escape)},
    {"PgUp", Named(K::PageUp)},
    {"PageUp", Named(K::PageUp)},
    {"PgDown", Named(K::PageDown)},
    {"PageDown", Named(K::PageDown)},
    {"PgDn", std::nullopt},
    {"Meta+Q", std::nullopt},
    {"Ctrl+", std::nullopt},
    {"Ctrl+F13", std::nullopt},
    {"", std::nullopt},
};

TEST(ParseShortcutTest, EveryNameOfTheKeyTable) {
    for (const ShortcutRow& row : kShortcutRows) {
        SCOPED_TRACE(row.shortcut);
        EXPECT_EQ(ParseShortcut(row.shortcut), row.press);
    }
}

struct MaskCase {
    const char* mask;
    std::size_t position;
    char32_t ch;
    bool accepted;
};

TEST(MaskAcceptsTest, HashTakesDigitsAndNothingGoesPastTheEnd) {
    const MaskCase cases[] = {
        {"", 40, U'x', true},
        {"######", 0, U'7', true},
        {"######", 5, U'0', true},
        {"######", 6, U'1', false},
        {"######", 0, U'-', false},
        {"######", 2, U'a', false},
        {"######", 0, U'\u0663', false} /* Arabic-Indic three */,
        {"#x#", 1, U'q', true},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(MaskAccepts(c.mask, c.position, c.ch), c.accepted)
            << '"' << c.mask << "\" at " << c.position << " U+" << static_cast<long>(c.ch);
    }
}

} // namespace
} // namespace gui
