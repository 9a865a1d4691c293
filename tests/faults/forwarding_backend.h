/*
 * Wraps one gui::BackendInterface in another, so that a subclass can override the calls it watches
 * and still reach the wrapped backend through the base versions. Arguments go to inner_ and
 * results come back unchanged; the wrapper keeps no other state.
 */
#pragma once

// A backend that hands every call on to the installed one, for tests that watch a few of the
// calls the program makes (message boxes, windows, the event loop) by overriding them.

#include "gui/backend.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace vardelume::testing {

class ForwardingBackend : public gui::BackendInterface {
  public:
    // Pass the backend that was in place before this one is installed; a wrapper around itself
    // would recurse on its first call.
    explicit ForwardingBackend(gui::BackendInterface& inner) : inner_(inner) {}

    std::unique_ptr<gui::NativeWindow> createWindow(gui::Window& owner,
                                                    const gui::WindowSettings& settings) override {
        return inner_.createWindow(owner, settings);
    }
    std::unique_ptr<gui::NativeControl> createControl(gui::Window& window, gui::Control& owner,
                                                      const gui::ControlSettings& settings,
                                                      gui::Picture backdrop) override {
        return inner_.createControl(window, owner, settings, std::move(backdrop));
    }
    std::unique_ptr<gui::NativeTimer> createTimer(gui::Timer& owner, int periodMs) override {
        return inner_.createTimer(owner, periodMs);
    }
    gui::Picture loadPicture(std::string_view fileName) override {
        return inner_.loadPicture(fileName);
    }
    void showMessage(gui::Window* owner, std::string_view text) override {
        inner_.showMessage(owner, text);
    }
    void beep() override { inner_.beep(); }
    bool clipboardHasText(gui::Window& window) override { return inner_.clipboardHasText(window); }
    // lateStartup is handed over uncalled, so when it runs is up to the inner backend.
    int runEventLoop(const std::function<void()>& lateStartup) override {
        return inner_.runEventLoop(lateStartup);
    }
    void exitEventLoop(int exitCode) override { inner_.exitEventLoop(exitCode); }
    bool inputWaiting() override { return inner_.inputWaiting(); }
    void pumpEvents() override { inner_.pumpEvents(); }
    void post(std::function<void()> task) override { inner_.post(std::move(task)); }

  private:
    // Held by reference and not owned, so it must outlive this object. Calls the inner backend
    // makes on itself bypass the overrides here.
    gui::BackendInterface& inner_;
};

} // namespace vardelume::testing
