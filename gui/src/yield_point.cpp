#include "gui/yield.h"

#include "gui/backend.h"
#include "gui/dispatch.h"
#include "internal.h"

#include <functional>

namespace gui {

namespace detail {
YieldPacing& Pacing() {
    static YieldPacing pacing;
    return pacing;
}

std::function<void()>& YieldStep() {
    static std::function<void()> step;
    return step;
}
} // namespace detail

// A quit asked for while the backend ran pending work stops the loop at this very step.
bool YieldPoint() {
    if (detail::Quit().quitting)
        return false;
    YieldPacing& pacing = detail::Pacing();
    BackendInterface& backend = Backend();
    if (pacing.Due(YieldPacing::Clock::now(), [&] { return backend.inputWaiting(); })) {
        backend.pumpEvents();
        pacing.Pumped(YieldPacing::Clock::now());
    }
    // A copy: the step may take itself away.
    if (const std::function<void()> step = detail::YieldStep())
        Dispatch([&] { step(); });
    return !detail::Quit().quitting;
}

} // namespace gui
