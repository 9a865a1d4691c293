#pragma once

#include "gui/menu.h"

#include <functional>
#include <string>
#include <string_view>

namespace gui {

struct VersionData {
    int majorVersion = 0;
    int minorVersion = 0;
    int bugVersion = 0;
    int nonReleaseVersion = 0;
    int stageCode = 0;
    std::string longVersion;
    std::string shortVersion;
    std::string packageInfo;
};

// Base of the program's application object; exactly one is registered for the run.
class Application {
public:
    virtual ~Application() = default;
    void SetVersionData(VersionData data) { version_ = std::move(data); }
    const VersionData& Version() const { return version_; }
    gui::MenuBar* MenuBar = nullptr;
    virtual bool IsEventImplemented(std::string_view name) const;
    // Makes this object the application object.
    void Register();

private:
    VersionData version_;
};

// The registered application object, or null before registration.
Application* RegisteredApplication();

// Declares that the program draws itself sharply at any display scale.
void SetSupportsHighDpi(bool supported);
bool SupportsHighDpi();

// Runs `lateStartup` once the toolkit is ready for windows, then the event loop until Quit.
// Gives the exit code.
int RunEventLoop(const std::function<void()>& lateStartup);

// Quits the application: closes the windows that exist, then ends the event loop.
void Quit(int exitCode = 0);
bool Quitting();

// When set, closing the last window that exists quits with exit code 0.
void SetQuitWhenNoWindowsRemain(bool quit);

} // namespace gui
