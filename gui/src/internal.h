#pragma once

// State of the GUI layer shared between its own files and the test seams; not for the program.

#include "gui/yield_pacing.h"

#include <functional>

namespace gui::detail {

struct QuitState {
    bool quitting = false;
    int exitCode = 0;
    bool quitWhenNoWindows = false;
};
QuitState& Quit();

// Timer periods are divided by this; 1 in the shipped program.
int& TimerDivisor();

// While held, timers keep no native clock: they come due on a clock that only RunHeldTimers
// moves on, so a test decides exactly between which of its steps a timer fires.
bool& TimersHeld();
void RunHeldTimers(int elapsedMs);

// The yield point's pacing, one for the process, and what a test runs at each yield point.
YieldPacing& Pacing();
std::function<void()>& YieldStep();

} // namespace gui::detail
