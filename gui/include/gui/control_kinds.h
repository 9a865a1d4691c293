#pragma once

// What each kind of control is, the same on every toolkit: whether it ever takes the keyboard
// focus, whether it holds text the user edits, and whether it decorates the window beneath the
// controls drawn over it. Backends ask here instead of keeping lists of kinds of their own.

#include "gui/types.h"

#include <optional>

namespace gui {

// Labels, pictures, rectangles and group boxes never take the focus, by click or by Tab.
bool KindTakesFocus(ControlKind kind);

// Text fields and the text area: the keys edit them and the Edit commands serve them. None
// (the window itself has the focus) is no text control.
bool KindHoldsText(std::optional<ControlKind> kind);

// Group boxes, pictures and rectangles lie beneath the controls that sit on them.
bool KindIsDecoration(ControlKind kind);

} // namespace gui
