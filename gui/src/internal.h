#pragma once

// State of the GUI layer shared between its own files and the test seams; not for the program.

namespace gui::detail {

struct QuitState {
    bool quitting = false;
    int exitCode = 0;
    bool quitWhenNoWindows = false;
};
QuitState& Quit();

// Timer periods are divided by this; 1 in the shipped program.
int& TimerDivisor();

} // namespace gui::detail
