// The numeric entry filter on the three entry fields, with real key presses.
#include "fixture.h"

#include "gui/dialogs.h"

namespace vardelume::testing {
namespace {

struct CharCase {
    char32_t ch;
    bool accepted;
};

// Accepted: codes 45 to 57. Refused with a beep: everything else, both ends strict.
const CharCase kChars[] = {
    {U'0', true}, {U'5', true}, {U'9', true},  {U'-', true},  {U'.', true},
    {U'/', true}, {U',', false}, {U':', false}, {U'+', false}, {U' ', false},
    {U'a', false}, {U'Z', false}, {U'\u0663', false} /* Arabic-Indic digit three */,
    {U'\u00e9', false},
};

const char* const kFields[] = {"LowFld", "HighFld", "repsFld"};

class KeyFilterTest : public MainWindowTest {
protected:
    // Types `ch` into an emptied field; gives the field's text and the beeps it caused.
    std::pair<std::string, long> TypeOne(const char* fieldName, char32_t ch) {
        gui::Control& field = form().ControlNamed(fieldName);
        field.SetText("");
        drive::Click(field);
        const long before = gui::BeepCount();
        drive::TypeChar(field, ch);
        return {field.Text(), gui::BeepCount() - before};
    }
};

TEST_F(KeyFilterTest, CharactersInEveryField) {
    for (const char* name : kFields) {
        for (const CharCase& c : kChars) {
            const auto [text, beeps] = TypeOne(name, c.ch);
            SCOPED_TRACE(std::string(name) + " U+" + std::to_string(static_cast<long>(c.ch)));
            EXPECT_EQ(beeps, c.accepted ? 0 : 1);
            // The mask of the bounds fields takes digits only; the count field takes all
            // that the filter lets through.
            const bool digit = c.ch >= U'0' && c.ch <= U'9';
            const bool inserted = c.accepted && (digit || std::string(name) == "repsFld");
            EXPECT_EQ(text.size(), inserted ? 1u : 0u);
        }
    }
}

TEST_F(KeyFilterTest, DigitsTypeSilently) {
    form().repsFld().SetText("");
    const long before = gui::BeepCount();
    TypeInto(form().repsFld(), "120");
    EXPECT_EQ(form().repsFld().Text(), "120");
    EXPECT_EQ(gui::BeepCount(), before);
}

TEST_F(KeyFilterTest, BackspaceDeletesAndTabMovesOnSilently) {
    TypeInto(form().LowFld(), "42");
    const long before = gui::BeepCount();
    drive::PressKey(form().LowFld(), drive::SpecialKey::Backspace);
    EXPECT_EQ(form().LowFld().Text(), "4");
    drive::PressKey(form().LowFld(), drive::SpecialKey::Tab);
    EXPECT_TRUE(form().HighFld().HasFocus());
    EXPECT_EQ(gui::BeepCount(), before);
}

// Keys without a printable character, other than Backspace and Tab, beep and change nothing:
// the caret stays where it was, so a digit typed next lands at the end.
TEST_F(KeyFilterTest, OtherSpecialKeysAreSwallowedWithABeep) {
    const drive::SpecialKey keys[] = {drive::SpecialKey::Delete, drive::SpecialKey::Return,
                                      drive::SpecialKey::Left,   drive::SpecialKey::Home,
                                      drive::SpecialKey::Escape};
    TypeInto(form().LowFld(), "12");
    for (drive::SpecialKey key : keys) {
        const long before = gui::BeepCount();
        drive::PressKey(form().LowFld(), key);
        EXPECT_EQ(gui::BeepCount() - before, 1) << static_cast<int>(key);
        EXPECT_EQ(form().LowFld().Text(), "12");
        EXPECT_TRUE(form().LowFld().HasFocus());
    }
    drive::TypeChar(form().LowFld(), U'3');
    EXPECT_EQ(form().LowFld().Text(), "123");
}

TEST_F(KeyFilterTest, KeyTextIsJudgedByItsFirstCharacter) {
    const long before = gui::BeepCount();
    EXPECT_FALSE(form().LowFld_KeyDown(form().LowFld(), "7x"));
    EXPECT_TRUE(form().LowFld_KeyDown(form().LowFld(), "x7"));
    EXPECT_TRUE(form().LowFld_KeyDown(form().LowFld(), ""));
    EXPECT_EQ(gui::BeepCount() - before, 2);
}

// Menu shortcuts come before the filter: pasting into a bounds field does not beep.
TEST_F(KeyFilterTest, ShortcutPasteBypassesTheFilter) {
    drive::SetClipboardText("250");
    drive::Click(form().LowFld());
    const long before = gui::BeepCount();
    drive::PressShortcut(form(), &form().LowFld(), "Ctrl+V");
    EXPECT_EQ(form().LowFld().Text(), "250");
    EXPECT_EQ(gui::BeepCount(), before);
}

} // namespace
} // namespace vardelume::testing
