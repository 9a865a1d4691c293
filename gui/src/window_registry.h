#pragma once

namespace gui {
class Window;
namespace detail {
void RegisterWindow(Window* window);
void UnregisterWindow(Window* window);
// Deletes the windows closed since the last call; runs only when no handler is on the stack.
void DestroyClosedWindows();
} // namespace detail
} // namespace gui
