#pragma once

namespace gui::detail {
// Once no handler is on the stack: has the event loop destroy the windows closed meanwhile.
void ScheduleDestruction();
// Destroys the closed windows now; for the end of the event loop.
void DestroyClosedWindows();
} // namespace gui::detail
