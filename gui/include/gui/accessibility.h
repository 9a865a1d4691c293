#pragma once

// What screen readers and other assistive programs are told about a control: what it is, what
// it is called and what pressing it does. Each backend hands these to its platform's
// accessibility interface in the platform's own terms.

#include "gui/types.h"

#include <string>

namespace gui {

class Control;

// The roles the program's controls play, in words every platform has.
enum class AccessibleRole {
    PushButton,
    RadioButton,
    Text,       // an entry field or the output area
    StaticText, // a caption
    Group,      // a frame that holds radio buttons
    Graphic,    // a picture to look at
    Separator,  // a bar that divides the form
};

// A picture that reacts to a click is something to press; one that does not is an image.
AccessibleRole AccessibleRoleFor(ControlKind kind, bool reactsToPress);
AccessibleRole AccessibleRoleOf(const Control& control);

// The control's name: the text of the caption that labels it, its own name for a picture, or
// its caption (line breaks read as spaces). Empty when nothing names it.
std::string AccessibleNameOf(const Control& control);

// Whether an assistive program can press the control for the user (a picture that reacts to
// a click), and the press itself: what a click in its middle does. Call it from the event
// loop, never from inside a question of the assistive program: the press may open a modal box.
bool PressableByAssistant(const Control& control);
void PressForAssistant(Control& control);

} // namespace gui
