#pragma once

namespace gui {

// The cooperative yield point that long loops pass after every step. The backend runs pending
// work (input, timers, repainting) when there is some or a frame is due. Gives false once the
// application is quitting, so the loop can stop.
bool YieldPoint();

} // namespace gui
