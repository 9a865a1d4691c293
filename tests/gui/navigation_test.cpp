// Where the keyboard goes: tab order, the button that Return presses, the radio button an arrow
// key chooses.
#include "gui/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gui {
namespace {

using Kind = ControlKind;

// The main window's keyboard-relevant controls, in its table order, with the same containers
// and tab indexes: radio buttons in a group box, buttons that both carry the default mark.
std::vector<NavControl> Form() {
    return {
        {.kind = Kind::GroupBox, .name = "GroupBox1", .tabIndex = 0},
        {.kind = Kind::RadioButton,
         .name = "UBtn",
         .container = "GroupBox1",
         .tabIndex = 1,
         .tabStop = true,
         .chosen = true},
        {.kind = Kind::RadioButton,
         .name = "GBtn",
         .container = "GroupBox1",
         .tabIndex = 0,
         .tabStop = true},
        {.kind = Kind::TextField, .name = "LowFld", .tabIndex = 3, .tabStop = true},
        {.kind = Kind::Label, .name = "lowTxt", .tabIndex = 2},
        {.kind = Kind::PushButton,
         .name = "CalcBtn",
         .tabIndex = 6,
         .tabStop = true,
         .isDefault = true},
        {.kind = Kind::TextField, .name = "HighFld", .tabIndex = 4, .tabStop = true},
        {.kind = Kind::TextArea, .name = "RandomFld", .tabIndex = 5, .tabStop = true},
        {.kind = Kind::TextField, .name = "NoStop", .tabIndex = 5},
        {.kind = Kind::PushButton,
         .name = "ClearBtn",
         .tabIndex = 7,
         .tabStop = true,
         .isDefault = true},
        {.kind = Kind::RadioButton,
         .name = "Stray",
         .container = "NotAGroup",
         .tabIndex = 1,
         .tabStop = true},
    };
}

std::size_t At(const std::vector<NavControl>& c, std::string_view name) {
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].name == name)
            return i;
    }
    ADD_FAILURE() << "no control " << name;
    return 0;
}

std::vector<std::string> Names(const std::vector<NavControl>& c,
                               const std::vector<std::size_t>& order) {
    std::vector<std::string> names;
    for (std::size_t i : order)
        names.emplace_back(c[i].name);
    return names;
}

TEST(TabOrderTest, ByTabIndexWithinEachContainerGroupBoxesInPlace) {
    const auto form = Form();
    EXPECT_EQ(Names(form, TabOrder(form)),
              (std::vector<std::string>{"GroupBox1", "GBtn", "UBtn", "Stray", "lowTxt", "LowFld",
                                        "HighFld", "RandomFld", "NoStop", "CalcBtn", "ClearBtn"}));
}

// Starting from a focused control (or none), Tab and Shift+Tab reach these in turn; a radio
// group is one stop, at its chosen button.
struct TabCase {
    const char* focused; // "" for none
    bool forward;
    std::vector<std::string> hidden;
    const char* chosen;   // the chosen button of GroupBox1, "" for none
    const char* expected; // "" for none
    bool selectAll;
};

TEST(TabOrderTest, NextFocusSkipsWhatCannotTakeIt) {
    const TabCase cases[] = {
        {"", true, {}, "UBtn", "UBtn", false},
        {"", true, {}, "GBtn", "GBtn", false},
        {"", true, {}, "", "GBtn", false}, // none chosen: every button is a stop
        {"GBtn", true, {}, "", "UBtn", false},
        {"", false, {}, "UBtn", "ClearBtn", false},
        {"UBtn", true, {}, "UBtn", "Stray", false},
        {"Stray", true, {}, "UBtn", "LowFld", true},
        {"LowFld", true, {}, "UBtn", "HighFld", true},
        {"HighFld", true, {}, "UBtn", "RandomFld", false},
        {"RandomFld", true, {}, "UBtn", "CalcBtn", false}, // past the field without a tab stop
        {"ClearBtn", true, {}, "UBtn", "UBtn", false},     // round the end
        {"UBtn", false, {}, "UBtn", "ClearBtn", false},    // and back round the start
        {"UBtn", true, {"Stray", "LowFld", "HighFld"}, "UBtn", "RandomFld", false},
        {"LowFld", false, {"Stray"}, "UBtn", "UBtn", false},
        {"LowFld", false, {"Stray", "UBtn"}, "UBtn", "GBtn", false}, // the chosen one hidden
        {"",
         true,
         {"GBtn", "UBtn", "Stray", "LowFld", "HighFld", "RandomFld", "CalcBtn", "ClearBtn"},
         "UBtn",
         "",
         false},
    };
    for (const TabCase& c : cases) {
        auto form = Form();
        form[At(form, "UBtn")].chosen = false;
        if (*c.chosen)
            form[At(form, c.chosen)].chosen = true;
        if (*c.focused)
            form[At(form, c.focused)].focused = true;
        for (const std::string& name : c.hidden)
            form[At(form, name)].shown = false;
        SCOPED_TRACE(std::string(c.focused) + (c.forward ? " Tab" : " Shift+Tab") + ", chosen " +
                     c.chosen);
        const auto move = NextFocus(form, c.forward);
        if (!*c.expected) {
            EXPECT_FALSE(move);
            continue;
        }
        ASSERT_TRUE(move);
        EXPECT_EQ(form[move->to].name, c.expected);
        EXPECT_EQ(move->selectAll, c.selectAll);
    }
}

TEST(TabOrderTest, FirstFocusIsTheFirstThatTakesIt) {
    auto form = Form();
    EXPECT_EQ(form[*FirstFocus(form)].name, "UBtn");
    form[At(form, "UBtn")].shown = false;
    EXPECT_EQ(form[*FirstFocus(form)].name, "GBtn");
}

// Where the focus goes when the window becomes active, by the control that had it when the
// window was left.
TEST(ActivationFocusTest, TheLastFocusedWhileItTakesTheFocusElseTheFirst) {
    struct Row {
        const char* what;
        const char* lastFocused; // null: none had it
        const char* hidden;      // hidden while the window was away; null: none
        const char* expected;
    };
    const Row rows[] = {
        {"the field that had it gets it back", "HighFld", nullptr, "HighFld"},
        {"the output area too", "RandomFld", nullptr, "RandomFld"},
        {"none had it: the first in the tab order", nullptr, nullptr, "UBtn"},
        {"hidden meanwhile: the first in the tab order", "HighFld", "HighFld", "UBtn"},
        {"and when that is hidden, the next", "HighFld", "UBtn", "HighFld"},
        {"a control that never takes it: the first", "lowTxt", nullptr, "UBtn"},
        {"a field that Tab passes by, focused by a click", "NoStop", nullptr, "NoStop"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto form = Form();
        if (row.hidden)
            form[At(form, row.hidden)].shown = false;
        std::optional<std::size_t> last;
        if (row.lastFocused)
            last = At(form, row.lastFocused);
        const auto to = FocusOnActivation(form, last);
        ASSERT_TRUE(to.has_value());
        EXPECT_EQ(form[*to].name, row.expected);
    }
    std::vector<NavControl> bare = {{.kind = Kind::Label, .name = "Only"}};
    EXPECT_FALSE(FocusOnActivation(bare, std::nullopt)) << "the window keeps it";
}

TEST(ReturnKeyTest, FocusedButtonElseTheFirstDefaultButton) {
    auto form = Form();
    EXPECT_EQ(form[*ButtonForReturn(form)].name, "CalcBtn");
    form[At(form, "LowFld")].focused = true;
    EXPECT_EQ(form[*ButtonForReturn(form)].name, "CalcBtn");
    form[At(form, "LowFld")].focused = false;
    form[At(form, "ClearBtn")].focused = true;
    EXPECT_EQ(form[*ButtonForReturn(form)].name, "ClearBtn");
    // A hidden default button is not pressed, and the second mark does not stand in for it.
    form[At(form, "ClearBtn")].focused = false;
    form[At(form, "CalcBtn")].shown = false;
    EXPECT_FALSE(ButtonForReturn(form));
}

// The mark goes to the first push button in table order that asks for it, shown or not; other
// kinds that ask are no buttons.
struct DefaultCase {
    const char* name;
    std::vector<NavControl> controls;
    const char* expected; // "" for none
};

TEST(DefaultButtonTest, OnlyTheFirstPushButtonThatAsksCarriesTheMark) {
    const DefaultCase cases[] = {
        {"the form: the first of two", Form(), "CalcBtn"},
        {"none asks",
         {{.kind = Kind::PushButton, .name = "A"}, {.kind = Kind::PushButton, .name = "B"}},
         ""},
        {"a later one asks",
         {{.kind = Kind::PushButton, .name = "A"},
          {.kind = Kind::PushButton, .name = "B", .isDefault = true}},
         "B"},
        {"the first one is hidden",
         {{.kind = Kind::PushButton, .name = "A", .isDefault = true, .shown = false},
          {.kind = Kind::PushButton, .name = "B", .isDefault = true}},
         "A"},
        {"table order, not tab order",
         {{.kind = Kind::PushButton, .name = "A", .tabIndex = 9, .isDefault = true},
          {.kind = Kind::PushButton, .name = "B", .tabIndex = 1, .isDefault = true}},
         "A"},
        {"a radio button that asks is passed over",
         {{.kind = Kind::RadioButton, .name = "R", .isDefault = true},
          {.kind = Kind::PushButton, .name = "B", .isDefault = true}},
         "B"},
        {"a field that asks is no button",
         {{.kind = Kind::TextField, .name = "F", .isDefault = true}},
         ""},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto button = DefaultButton(c.controls);
        if (!*c.expected)
            EXPECT_FALSE(button);
        else
            EXPECT_EQ(c.controls[button.value()].name, c.expected);
    }
}

// Hiding the focused control moves the focus on as Tab does, past the control itself; hiding a
// control without the focus moves nothing.
struct HidingCase {
    const char* hidden;
    std::vector<std::string> alsoHidden;
    const char* focused;  // "" for none
    const char* expected; // "" for no move
    bool selectAll;
};

TEST(FocusAfterHidingTest, MovesOnInTabOrder) {
    const HidingCase cases[] = {
        {"LowFld", {}, "LowFld", "HighFld", true},
        {"HighFld", {}, "HighFld", "RandomFld", false},
        {"ClearBtn", {}, "ClearBtn", "UBtn", false}, // round the end
        {"LowFld", {"HighFld", "RandomFld"}, "LowFld", "CalcBtn", false},
        {"UBtn", {}, "UBtn", "Stray", false},
        // The chosen button hidden leaves the other button of its group a stop.
        {"UBtn",
         {"Stray", "LowFld", "HighFld", "RandomFld", "CalcBtn", "ClearBtn"},
         "UBtn",
         "GBtn",
         false},
        {"LowFld", {}, "HighFld", "", false},
        {"LowFld", {}, "", "", false},
        {"LowFld",
         {"GBtn", "UBtn", "Stray", "HighFld", "RandomFld", "CalcBtn", "ClearBtn"},
         "LowFld",
         "",
         false}, // nothing else takes it
    };
    for (const HidingCase& c : cases) {
        auto form = Form();
        if (*c.focused)
            form[At(form, c.focused)].focused = true;
        for (const std::string& name : c.alsoHidden)
            form[At(form, name)].shown = false;
        SCOPED_TRACE(std::string(c.hidden) + " hidden, focus on " + c.focused);
        const auto move = FocusAfterHiding(form, At(form, c.hidden));
        if (!*c.expected) {
            EXPECT_FALSE(move);
            continue;
        }
        ASSERT_TRUE(move);
        EXPECT_EQ(form[move->to].name, c.expected);
        EXPECT_EQ(move->selectAll, c.selectAll);
    }
}

struct RadioCase {
    const char* focused;
    bool forward;
    std::vector<std::string> hidden;
    const char* expected; // "" for none
};

TEST(RadioKeysTest, ArrowsMoveWithinTheGroupRoundTheEnds) {
    const RadioCase cases[] = {
        {"GBtn", true, {}, "UBtn"},   {"UBtn", true, {}, "GBtn"}, {"GBtn", false, {}, "UBtn"},
        {"UBtn", true, {"GBtn"}, ""}, {"Stray", true, {}, ""},    {"LowFld", true, {}, ""},
    };
    for (const RadioCase& c : cases) {
        auto form = Form();
        form[At(form, c.focused)].focused = true;
        for (const std::string& name : c.hidden)
            form[At(form, name)].shown = false;
        SCOPED_TRACE(c.focused);
        const auto next = NextRadio(form, c.forward);
        if (!*c.expected)
            EXPECT_FALSE(next);
        else
            EXPECT_EQ(form[next.value()].name, c.expected);
    }
}

} // namespace
} // namespace gui
