#include "app/startup.h"

#include "app/about_wnd.h"
#include "app/menu.h"
#include "app/vardelume_app.h"
#include "assets/file_types.h"
#include "assets/identity.h"
#include "main_window/shell_links.h"
#include "vardelume/version.h"

#include "gui/application.h"
#include "gui/dispatch.h"
#include "gui/entry.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace vardelume {

namespace {
std::unique_ptr<Vardelume>& AppSlot() {
    static std::unique_ptr<Vardelume> app;
    return app;
}
} // namespace

Vardelume& App() {
    auto* app = dynamic_cast<Vardelume*>(gui::RegisteredApplication());
    if (!app)
        throw std::logic_error("the application object has not been registered");
    return *app;
}

// A failure anywhere in start-up is reported once and ends the run with a non-zero code; no
// window is made and the event loop never runs.
int Main() {
    try {
        EarlyStartup();
    } catch (const std::exception& e) {
        gui::ReportUnexpectedError(e.what());
    }
    return gui::RunEventLoop(LateStartup);
}

void EarlyStartup() {
    gui::SetSupportsHighDpi(true);
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes() {
    FileTypes::Initialize();
}

void NewAppInstance() {
    AppSlot() = std::make_unique<Vardelume>();
    Vardelume& app = *AppSlot();
    app.SetVersionData({
        .majorVersion = VARDELUME_VERSION_MAJOR,
        .minorVersion = VARDELUME_VERSION_MINOR,
        .bugVersion = VARDELUME_VERSION_PATCH,
        .nonReleaseVersion = VARDELUME_VERSION_TWEAK,
        .stageCode = VARDELUME_STAGE_CODE,
        .longVersion = "",
        .shortVersion = VARDELUME_SHORT_VERSION,
        .packageInfo = "Vardelume",
    });
    app.MenuBar = &shared::Menu();
    app.Register();
    // The main window reaches the about window and the About item through these links.
    SetShellLinks({
        .aboutWnd = []() -> gui::Window& { return shared::AboutWnd(); },
        .aboutMenuItem = []() -> gui::MenuItem& { return AppleAboutVardelume(); },
    });
    // With no window left (the start-up screen closed before the hand-over) the run ends.
    gui::SetQuitWhenNoWindowsRemain(true);
}

// The application object installs no menu handlers of its own.
void ApplicationAddMenuHandlers() {}

void LateStartup() {
    MakeDefaultView();
}

void MakeDefaultView() {
    shared::AboutWnd();
}

} // namespace vardelume

int ProgramMain() {
    return vardelume::Main();
}

gui::Identity ProgramIdentity() {
    return vardelume::DesktopIdentity();
}
