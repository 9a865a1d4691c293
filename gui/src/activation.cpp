#include "gui/activation.h"

namespace gui {

// Further presses before the toolkit's report belong to the same activation. A press in a
// window the toolkit already counts active means no report is still to come.
bool ActivationOrder::pressArrives(bool active) {
    if (active) {
        raisedForPress_ = false;
        return false;
    }
    if (raisedForPress_)
        return false;
    raisedForPress_ = true;
    return true;
}

bool ActivationOrder::activated() {
    if (raisedForPress_) {
        raisedForPress_ = false;
        return false;
    }
    return true;
}

void ActivationOrder::deactivated() {
    raisedForPress_ = false;
}

} // namespace gui
