/*
 * Gives a driver control over the timer, yield and quit state that the library shares through
 * detail.
 */
#include "gui/testing/driver.h"
#include "internal.h"

#include <utility>

namespace gui::testing {

void SetTimerDivisor(int divisor) {
    detail::TimerDivisor() = divisor;
}

void HoldTimers(bool held) {
    detail::TimersHeld() = held;
}

void RunTimersFor(int ms) {
    detail::RunHeldTimers(ms);
}

void AtEachYieldPoint(std::function<void()> step) {
    // Tested before the move below, which may leave step empty.
    detail::Pacing().SetEveryPoint(static_cast<bool>(step));
    detail::YieldStep() = std::move(step);
}

void ResetQuitState() {
    detail::Quit().quitting = false;
    detail::Quit().exitCode = 0;
}

// -1 stands for no quit requested.
int ExitCodeRequested() {
    return detail::Quit().quitting ? detail::Quit().exitCode : -1;
}

} // namespace gui::testing
