#include "gui/application.h"

#include "gui/backend.h"
#include "gui/window.h"
#include "internal.h"
#include "window_registry.h"

#include <vector>

namespace gui {

namespace {
Application* registered = nullptr;
bool highDpi = false;
} // namespace

namespace detail {
QuitState& Quit() {
    static QuitState state;
    return state;
}
int& TimerDivisor() {
    static int divisor = 1;
    return divisor;
}
} // namespace detail

bool Application::IsEventImplemented(std::string_view) const { return false; }
void Application::Register() { registered = this; }
Application* RegisteredApplication() { return registered; }

void SetSupportsHighDpi(bool supported) { highDpi = supported; }
bool SupportsHighDpi() { return highDpi; }

// Windows closed as the loop ended are destroyed here; their task will not run.
int RunEventLoop(const std::function<void()>& lateStartup) {
    const int code = Backend().runEventLoop(lateStartup);
    detail::DestroyClosedWindows();
    return detail::Quit().quitting ? detail::Quit().exitCode : code;
}

// Closing the windows raises their Close events (the main window's asks to quit again, which
// is then a no-op); the event loop ends once the current event has been handled.
void Quit(int exitCode) {
    auto& state = detail::Quit();
    if (state.quitting)
        return;
    state.quitting = true;
    state.exitCode = exitCode;
    CloseAllWindows();
    Backend().exitEventLoop(exitCode);
}

bool Quitting() { return detail::Quit().quitting; }

void SetQuitWhenNoWindowsRemain(bool quit) { detail::Quit().quitWhenNoWindows = quit; }

} // namespace gui
