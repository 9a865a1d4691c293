#include "gui/yield.h"

#include "gui/backend.h"
#include "internal.h"

namespace gui {

// A quit asked for while the backend ran pending work stops the loop at this very step.
bool YieldPoint() {
    if (detail::Quit().quitting)
        return false;
    Backend().yieldPoint();
    return !detail::Quit().quitting;
}

} // namespace gui
