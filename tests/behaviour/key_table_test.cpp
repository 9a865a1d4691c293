// The numeric entry filter on the three entry fields, as one table of keys typed as real key
// presses: what each key leaves in the field (text, selection, focus) and how many beeps it
// gives. Codes 45 to 57 pass, both ends strict; Backspace and Tab pass; everything else beeps.
// Only the menu's own shortcuts pass the filter, and they do their Edit command.
#include "fixture.h"

#include "gui/dialogs.h"

#include <functional>
#include <utility>

namespace vardelume::testing {
namespace {

using Selection = std::pair<std::size_t, std::size_t>;
using Press = std::function<void(Window1&, gui::Control&)>;

Press Type(char32_t ch) {
    return [ch](Window1&, gui::Control& field) { drive::TypeChar(field, ch); };
}
Press Key(drive::SpecialKey key) {
    return [key](Window1&, gui::Control& field) { drive::PressKey(field, key); };
}
Press Typing(const char* text) {
    return [text](Window1&, gui::Control& field) { drive::TypeText(field, text); };
}
Press Chord(const char* chord) {
    return [chord](Window1& w, gui::Control& field) { drive::PressShortcut(w, &field, chord); };
}

// Every row starts from "12" with the caret at its end and "99" on the clipboard; the caret is
// at the end of the text afterwards too, with nothing selected.
struct KeyRow {
    const char* name;
    Press press;
    const char* bounds; // LowFld and HighFld afterwards (mask "######")
    const char* count;  // repsFld afterwards (no mask)
    long beeps;
};

const KeyRow kKeys[] = {
    {"digit", Type(U'5'), "125", "125", 0},
    {"zero", Type(U'0'), "120", "120", 0},
    {"nine", Type(U'9'), "129", "129", 0},
    {"digits in a row", Typing("120"), "12120", "12120", 0},
    {"minus", Type(U'-'), "12", "12-", 0}, // passes the filter; the mask refuses it
    {"full stop", Type(U'.'), "12", "12.", 0},
    {"slash", Type(U'/'), "12", "12/", 0},
    {"Backspace", Key(drive::SpecialKey::Backspace), "1", "1", 0},
    {"letter", Type(U'a'), "12", "12", 1},
    {"capital", Type(U'Z'), "12", "12", 1},
    {"space", Type(U' '), "12", "12", 1},
    {"plus", Type(U'+'), "12", "12", 1},
    {"comma", Type(U','), "12", "12", 1},
    {"colon", Type(U':'), "12", "12", 1},
    {"Return", Key(drive::SpecialKey::Return), "12", "12", 1},
    {"Escape", Key(drive::SpecialKey::Escape), "12", "12", 1},
    {"Delete", Key(drive::SpecialKey::Delete), "12", "12", 1},
    {"Left", Key(drive::SpecialKey::Left), "12", "12", 1},
    {"Right", Key(drive::SpecialKey::Right), "12", "12", 1},
    {"Up", Key(drive::SpecialKey::Up), "12", "12", 1},
    {"Down", Key(drive::SpecialKey::Down), "12", "12", 1},
    {"Home", Key(drive::SpecialKey::Home), "12", "12", 1},
    {"End", Key(drive::SpecialKey::End), "12", "12", 1},
    {"Ctrl+A", Chord("Ctrl+A"), "12", "12", 1},
    {"Ctrl+Y", Chord("Ctrl+Y"), "12", "12", 1},
    {"Ctrl+Shift+Z", Chord("Ctrl+Shift+Z"), "12", "12", 1},
    {"Ctrl+B", Chord("Ctrl+B"), "12", "12", 1},
    {"Shift+Insert", Chord("Shift+Insert"), "12", "12", 1},
    {"Ctrl+Insert", Chord("Ctrl+Insert"), "12", "12", 1},
    {"Shift+Delete", Chord("Shift+Delete"), "12", "12", 1},
    {"e acute", Type(U'\u00e9'), "12", "12", 1},
    {"Arabic-Indic digit", Type(U'\u0663'), "12", "12", 1},
};

const char* const kEntryFields[] = {"LowFld", "HighFld", "repsFld"};

class KeyTableTest : public MainWindowTest {
  protected:
    gui::Control& Prepare(const char* name) {
        gui::Control& field = form().ControlNamed(name);
        field.SetFocus();
        field.SetText("12");
        drive::SetClipboardText("99");
        return field;
    }
};

TEST_F(KeyTableTest, EveryKeyInEveryField) {
    for (const char* name : kEntryFields) {
        const bool masked = std::string_view(name) != "repsFld";
        for (const KeyRow& row : kKeys) {
            SCOPED_TRACE(std::string(name) + ", " + row.name);
            gui::Control& field = Prepare(name);
            const long before = gui::BeepCount();
            const auto boxes = drive::CollectMessageBoxes([&] { row.press(form(), field); });
            const std::string expected = masked ? row.bounds : row.count;
            EXPECT_EQ(field.Text(), expected);
            EXPECT_EQ(drive::Selection(field), (Selection{expected.size(), expected.size()}));
            EXPECT_EQ(gui::BeepCount() - before, row.beeps);
            EXPECT_TRUE(boxes.empty()) << "nothing else happens: " << boxes.front();
            EXPECT_TRUE(field.HasFocus());
            EXPECT_TRUE(form().RandomFld().Text().empty());
            field.SetFocus();
        }
    }
}

// The handler judges a key text by its first character; an empty one is refused.
TEST_F(KeyTableTest, KeyTextIsJudgedByItsFirstCharacter) {
    const long before = gui::BeepCount();
    EXPECT_FALSE(form().LowFld_KeyDown(form().LowFld(), "7x"));
    EXPECT_TRUE(form().LowFld_KeyDown(form().LowFld(), "x7"));
    EXPECT_TRUE(form().LowFld_KeyDown(form().LowFld(), ""));
    EXPECT_EQ(gui::BeepCount() - before, 2);
}

// Tab passes silently and moves the focus on, with the next field's text selected.
TEST_F(KeyTableTest, TabMovesOnSilently) {
    gui::Control& low = Prepare("LowFld");
    form().HighFld().SetText("34");
    const long before = gui::BeepCount();
    drive::PressKey(low, drive::SpecialKey::Tab);
    EXPECT_EQ(low.Text(), "12");
    EXPECT_TRUE(form().HighFld().HasFocus());
    EXPECT_EQ(drive::Selection(form().HighFld()), (Selection{0, 2}));
    EXPECT_EQ(gui::BeepCount(), before);
}

// The Edit menu's shortcuts go to the menu before the filter: no beep, and their command done.
TEST_F(KeyTableTest, MenuShortcutsDoTheirEditCommand) {
    for (const char* name : kEntryFields) {
        SCOPED_TRACE(name);
        const long before = gui::BeepCount();

        gui::Control& field = Prepare(name);
        drive::PressShortcut(form(), &field, "Ctrl+V");
        EXPECT_EQ(field.Text(), "1299");
        EXPECT_EQ(drive::Selection(field), (Selection{4, 4}));
        drive::PressShortcut(form(), &field, "Ctrl+Z");
        EXPECT_EQ(field.Text(), "12");

        drive::SelectAll(field);
        drive::SetClipboardText("");
        drive::PressShortcut(form(), &field, "Ctrl+C");
        EXPECT_EQ(drive::ClipboardText(), "12");
        EXPECT_EQ(field.Text(), "12");
        EXPECT_EQ(drive::Selection(field), (Selection{0, 2}));

        drive::SetClipboardText("");
        drive::PressShortcut(form(), &field, "Ctrl+X");
        EXPECT_EQ(drive::ClipboardText(), "12");
        EXPECT_EQ(field.Text(), "");
        EXPECT_EQ(drive::Selection(field), (Selection{0, 0}));

        EXPECT_EQ(gui::BeepCount(), before);
    }
}

} // namespace
} // namespace vardelume::testing
