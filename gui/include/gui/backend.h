#pragma once

// What a toolkit backend provides to the GUI layer. Each backend implements this interface and
// installs itself when the toolkit starts; the layer's own code calls nothing else of it.

#include "gui/control_settings.h"
#include "gui/menu.h"
#include "gui/native.h"
#include "gui/picture.h"

#include <functional>
#include <memory>
#include <string_view>

namespace gui {

class Control;
class Timer;
class Window;
struct WindowSettings;

class BackendInterface {
  public:
    virtual ~BackendInterface() = default;

    virtual std::unique_ptr<NativeWindow> createWindow(Window& owner,
                                                       const WindowSettings& settings) = 0;
    // Creates a control on its window with all its settings applied; its events are routed to
    // `owner`'s callables.
    virtual std::unique_ptr<NativeControl> createControl(Window& window, Control& owner,
                                                         const ControlSettings& settings,
                                                         Picture backdrop) = 0;
    // A native timer fires every period until it is stopped: the layer stops a one-shot timer
    // when it fires (Timer::Fire).
    virtual std::unique_ptr<NativeTimer> createTimer(Timer& owner, int periodMs) = 0;
    virtual Picture loadPicture(std::string_view fileName) = 0;

    virtual void showMessage(Window* owner, std::string_view text) = 0;
    virtual void beep() = 0;
    // Whether the clipboard holds text (empty text counts as none), read for `window`.
    virtual bool clipboardHasText(Window& window) = 0;

    virtual int runEventLoop(const std::function<void()>& lateStartup) = 0;
    virtual void exitEventLoop(int exitCode) = 0;
    // Whether input waits to be handled, where the toolkit can tell cheaply; a toolkit that
    // cannot answers false, and the yield point's frames alone decide when it pumps.
    virtual bool inputWaiting() = 0;
    // Runs the work that waits (input, timers, repainting) and returns; a long run's yield
    // point calls it when the layer decides a pump is due.
    virtual void pumpEvents() = 0;
    // Runs `task` from the event loop once the current event has been handled.
    virtual void post(std::function<void()> task) = 0;
};

// The installed backend; using the layer before one is installed is a programming error.
BackendInterface& Backend();
void InstallBackend(BackendInterface* backend);

} // namespace gui
