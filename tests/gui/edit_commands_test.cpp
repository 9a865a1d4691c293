// Which Edit commands the focused control offers, from what the backend reports of it.
#include "gui/edit_commands.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

// The five commands' availability in one row: Undo, Cut, Copy, Paste, Clear.
struct Offered {
    bool undo, cut, copy, paste, clear;
};

struct EditRow {
    const char* name;
    EditFacts facts;
    Offered offered;
};

constexpr TextState kPlain{};
constexpr TextState kSelected{.selection = true};
constexpr TextState kEdited{.undoAvailable = true};
constexpr TextState kEditedAndSelected{.selection = true, .undoAvailable = true};
constexpr TextState kReadOnlyEditedAndSelected{
    .readOnly = true, .selection = true, .undoAvailable = true};
constexpr TextState kReadOnlyEdited{.readOnly = true, .undoAvailable = true};

const EditRow kEditRows[] = {
    {"field, nothing to do", {ControlKind::TextField, kPlain, false}, {0, 0, 0, 0, 0}},
    {"field, text to paste", {ControlKind::TextField, kPlain, true}, {0, 0, 0, 1, 0}},
    {"field, selection", {ControlKind::TextField, kSelected, false}, {0, 1, 1, 0, 1}},
    {"field, an edit to undo", {ControlKind::TextField, kEdited, false}, {1, 0, 0, 0, 0}},
    {"field, everything", {ControlKind::TextField, kEditedAndSelected, true}, {1, 1, 1, 1, 1}},
    {"area, everything", {ControlKind::TextArea, kEditedAndSelected, true}, {1, 1, 1, 1, 1}},
    {"area, selection", {ControlKind::TextArea, kSelected, false}, {0, 1, 1, 0, 1}},
    // Read-only: only Copy; no Undo either, though the control keeps an edit from before.
    {"read-only field",
     {ControlKind::TextField, kReadOnlyEditedAndSelected, true},
     {0, 0, 1, 0, 0}},
    {"read-only area", {ControlKind::TextArea, kReadOnlyEditedAndSelected, true}, {0, 0, 1, 0, 0}},
    {"read-only area, Undo on an edit",
     {ControlKind::TextArea, kReadOnlyEdited, true},
     {0, 0, 0, 0, 0}},
    // Only text controls serve the commands, whatever else is reported.
    {"push button", {ControlKind::PushButton, kEditedAndSelected, true}, {0, 0, 0, 0, 0}},
    {"radio button", {ControlKind::RadioButton, kEditedAndSelected, true}, {0, 0, 0, 0, 0}},
    {"label", {ControlKind::Label, kEditedAndSelected, true}, {0, 0, 0, 0, 0}},
    {"no focused control", {std::nullopt, kEditedAndSelected, true}, {0, 0, 0, 0, 0}},
};

TEST(EditCommandsTest, AvailableAsTheFocusedControlAllows) {
    for (const EditRow& row : kEditRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EditCommandAvailable(EditCommand::Undo, row.facts), row.offered.undo);
        EXPECT_EQ(EditCommandAvailable(EditCommand::Cut, row.facts), row.offered.cut);
        EXPECT_EQ(EditCommandAvailable(EditCommand::Copy, row.facts), row.offered.copy);
        EXPECT_EQ(EditCommandAvailable(EditCommand::Paste, row.facts), row.offered.paste);
        EXPECT_EQ(EditCommandAvailable(EditCommand::Clear, row.facts), row.offered.clear);
        EXPECT_FALSE(EditCommandAvailable(EditCommand::None, row.facts));
    }
}

} // namespace
} // namespace gui
