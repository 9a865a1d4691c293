#pragma once

// What becomes of a mouse press in a window: decided here for every toolkit; a backend raises
// it once per press and carries out the answer.

namespace gui {

class Window;

// A press anywhere in `window`, on its controls included, at `x`, `y` in layout units of its
// content. The window's MouseDown handler, when it has one, hears of it first and returns true
// to use the press up. True when the press goes no further (the control under it neither
// takes the focus nor acts): the handler used it up, or closed the window.
bool HandleMouseDown(Window& window, int x, int y);

} // namespace gui
