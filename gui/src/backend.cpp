#include "gui/backend.h"

#include <stdexcept>

namespace gui {

namespace {
BackendInterface* installed = nullptr;
}

// Every call into the toolkit goes through here, so a call before the toolkit has started is
// caught at once rather than deep inside a backend.
BackendInterface& Backend() {
    if (!installed)
        throw std::logic_error("the GUI toolkit has not been started");
    return *installed;
}

void InstallBackend(BackendInterface* backend) {
    installed = backend;
}

} // namespace gui
