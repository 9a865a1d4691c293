#include "gui/dispatch.h"

#include "gui/backend.h"
#include "gui/window.h"
#include "window_registry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace gui {

namespace {
int depth = 0;
bool reporting = false;
} // namespace

// The report must not itself run into the failure again: a second error while reporting ends
// the process at once.
void ReportUnexpectedError(std::string_view what) {
    if (!reporting) {
        reporting = true;
        std::string text = "An unexpected error occurred: ";
        text += what;
        std::fprintf(stderr, "%s\n", text.c_str());
        Backend().showMessage(nullptr, text);
    }
    std::_Exit(3);
}

bool InDispatch() { return depth > 0; }
int DispatchDepth() { return depth; }

namespace detail {
void EnterDispatch() { ++depth; }

void LeaveDispatch() {
    if (--depth == 0)
        ScheduleDestruction();
}
} // namespace detail

} // namespace gui
