#pragma once

#include "win32_api.h"

namespace gui::win32 {

// A control that defers widget updates (the text area's appends) until the event loop runs.
class DeferredUpdate {
  public:
    virtual void flush() = 0;

  protected:
    ~DeferredUpdate() = default;
};

void ScheduleFlush(DeferredUpdate& update);
void CancelFlush(DeferredUpdate& update);
// Brings every deferred widget up to date; called whenever the event loop is about to run.
void FlushDeferredUpdates();

// One message through the program's keyboard and mouse handling (keys to the layer, window-level
// mouse presses) and then to its window.
void ProcessMessage(MSG& msg);

// Handles every message that is waiting now. Gives false when WM_QUIT came; it is posted again
// for the outermost loop.
bool PumpPending();

} // namespace gui::win32
