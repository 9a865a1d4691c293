#pragma once

#include "gui/backend.h"

namespace gui::qt {

// The Qt 6 Widgets implementation of the GUI layer's backend interface. One object serves the
// process; the entry point (or the test driver) installs it once the QApplication exists.
class QtBackend final : public BackendInterface {
  public:
    std::unique_ptr<NativeWindow> createWindow(Window& owner,
                                               const WindowSettings& settings) override;
    std::unique_ptr<NativeControl> createControl(Window& window, Control& owner,
                                                 const ControlSettings& settings,
                                                 Picture backdrop) override;
    std::unique_ptr<NativeTimer> createTimer(Timer& owner, int periodMs) override;
    Picture loadPicture(std::string_view fileName) override;

    void showMessage(Window* owner, std::string_view text) override;
    void beep() override;
    bool clipboardHasText(Window& window) override;

    int runEventLoop(const std::function<void()>& lateStartup) override;
    void exitEventLoop(int exitCode) override;
    bool inputWaiting() override;
    void pumpEvents() override;
    void post(std::function<void()> task) override;

  private:
    bool inExec_ = false;
};

// Makes the process's QApplication ready for the layer (quitting is the layer's decision, the
// names and the icon are the program's identity) and installs the one backend object.
void InstallQtBackend();

// Hands the program's identity (gui/identity.h) to the toolkit.
void ApplyIdentity();

} // namespace gui::qt
