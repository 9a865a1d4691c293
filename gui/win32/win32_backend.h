#pragma once

#include "gui/backend.h"

#include "win32_api.h"

namespace gui::win32 {

class Win32Backend final : public BackendInterface {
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
    ULONGLONG lastInputCheckMs_ = 0;
};

// Everything the program and the tests need before the first window: DPI awareness, COM, the
// common controls, and the backend installed in the layer.
void StartToolkit();

// Milliseconds from a steady clock with better than the tick's 16 ms resolution.
ULONGLONG NowMs();

} // namespace gui::win32
