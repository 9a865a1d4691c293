#include "gui/edit_commands.h"

#include "gui/backend.h"
#include "gui/control_kinds.h"
#include "gui/window.h"

namespace gui {

bool EditCommandAvailable(EditCommand command, const EditFacts& facts) {
    if (!KindHoldsText(facts.focused))
        return false;
    const bool editable = !facts.text.readOnly;
    switch (command) {
    case EditCommand::Undo:
        return editable && facts.text.undoAvailable;
    case EditCommand::Cut:
    case EditCommand::Clear:
        return editable && facts.text.selection;
    case EditCommand::Copy:
        return facts.text.selection;
    case EditCommand::Paste:
        return editable && facts.clipboardHasText;
    case EditCommand::None:
        break;
    }
    return false;
}

// The clipboard is read only where a text control could take its text.
EditFacts EditFactsOf(Window& window) {
    EditFacts facts;
    const Control* focused = window.FocusedControl();
    if (!focused)
        return facts;
    facts.focused = focused->Kind();
    if (KindHoldsText(facts.focused)) {
        facts.text = focused->Native().textState();
        facts.clipboardHasText = Backend().clipboardHasText(window);
    }
    return facts;
}

void ApplyEditCommand(Window& window, EditCommand command) {
    Control* focused = window.FocusedControl();
    if (focused && KindHoldsText(focused->Kind()) && command != EditCommand::None)
        focused->Native().editCommand(command);
}

} // namespace gui
