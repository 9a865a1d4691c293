#pragma once

// Which Edit commands the focused control offers, decided once for every toolkit from what the
// backend reports of it (NativeControl::textState, BackendInterface::clipboardHasText); the
// control carries the chosen command out itself (NativeControl::editCommand).

#include "gui/menu.h"
#include "gui/native.h"
#include "gui/types.h"

#include <optional>

namespace gui {

class Window;

// What the Edit commands look at: the focused control and the clipboard.
struct EditFacts {
    std::optional<ControlKind> focused; // none: no control of the window has the focus
    TextState text;                     // the focused control's, when it holds text
    bool clipboardHasText = false;      // empty text is nothing to paste
};

// Only a text control serves the Edit commands. Copy asks for a selection alone; Cut and Clear
// also ask for an editable control, Paste for an editable control and text on the clipboard,
// Undo for an editable control with an edit to take back: nothing the user cannot change is
// changed, not even back.
bool EditCommandAvailable(EditCommand command, const EditFacts& facts);

// The facts as the window's focused control and the clipboard report them now.
EditFacts EditFactsOf(Window& window);

// Carries an Edit command out on the window's focused text control, if it has one.
void ApplyEditCommand(Window& window, EditCommand command);

} // namespace gui
