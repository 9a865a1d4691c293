#pragma once

#include "gui/control.h"
#include "gui/control_settings.h"
#include "gui/native.h"
#include "gui/timer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// A window's fixed settings, applied when it is built.
struct WindowSettings {
    int width = 300; // content area, layout units
    int height = 300;
    int minimumWidth = 64;
    int minimumHeight = 64;
    int maximumWidth = 32000;
    int maximumHeight = 32000;
    FrameType type = FrameType::Document;
    std::string_view title;
    bool hasCloseButton = true;
    bool hasMaximizeButton = false;
    bool hasMinimizeButton = true;
    bool resizeable = false;
    bool visible = true;
    std::optional<Color> backgroundColor{};
    bool menuBarVisible = true;
};

// One row of a window's control table: the control's settings, the picture accessor of a
// canvas, and the window's handlers for the control's events.
template <class W> struct ControlRow {
    ControlSettings settings;
    Picture (*backdrop)() = nullptr;
    void (W::*action)(Control&) = nullptr;
    bool (W::*keyDown)(Control&, std::string_view key) = nullptr;
    void (W::*mouseEnter)(Control&) = nullptr;
    void (W::*mouseExit)(Control&) = nullptr;
    bool (W::*mouseDown)(Control&, int x, int y) = nullptr;
};

// Base of the program's windows. A window is built by Construct(): its settings, its controls
// in table order, its menu handlers, then the Open event, then it is shown when visible.
class Window {
  public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Show();
    void Hide();
    // Closes the window: raises Close and hides it. The window list destroys it from the event
    // loop, once no handler is running.
    void Close();
    bool Visible() const;
    bool Active() const;
    bool Closed() const { return closed_; }

    Control& ControlNamed(std::string_view name) const;
    Timer& TimerNamed(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    // The control that has the window's keyboard focus; null when none has it.
    Control* FocusedControl() const;
    virtual const WindowSettings& Settings() const = 0;

    // Runs the handler installed for a menu item; false when none is installed or it declined.
    bool HandleMenuItem(std::string_view itemName);
    bool HasMenuHandler(std::string_view itemName) const;

    virtual bool IsEventImplemented(std::string_view name) const;

    // Window events, raised by the backend through the dispatch guard.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_KeyDown(std::string_view key);
    // A press anywhere in the window, on its controls too; true uses it up (HandleMouseDown).
    virtual bool Event_MouseDown(int x, int y);

    // Builds the window; called once, right after the object is made.
    void Construct();
    NativeWindow& Native() const { return *native_; }

  protected:
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}

    template <class W> void CreateControlsFrom(std::span<const ControlRow<W>> rows);
    Control& AddControl(const ControlSettings& settings, Picture backdrop);
    Timer& AddTimer(std::string_view name, const TimerSettings& settings);
    void AddMenuHandler(std::string_view itemName, std::function<bool()> handler);

  private:
    void RelateLabels();

    std::unique_ptr<NativeWindow> native_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::map<std::string, std::function<bool()>, std::less<>> menuHandlers_;
    bool wantVisible_ = false;
    bool closed_ = false;
};

template <class W> void Window::CreateControlsFrom(std::span<const ControlRow<W>> rows) {
    auto& self = static_cast<W&>(*this);
    for (const ControlRow<W>& row : rows) {
        Control& c = AddControl(row.settings, row.backdrop ? row.backdrop() : nullptr);
        if (row.action)
            c.onAction = [&self, &c, h = row.action] { (self.*h)(c); };
        if (row.keyDown)
            c.onKeyDown = [&self, &c, h = row.keyDown](std::string_view k) {
                return (self.*h)(c, k);
            };
        if (row.mouseEnter)
            c.onMouseEnter = [&self, &c, h = row.mouseEnter] { (self.*h)(c); };
        if (row.mouseExit)
            c.onMouseExit = [&self, &c, h = row.mouseExit] { (self.*h)(c); };
        if (row.mouseDown)
            c.onMouseDown = [&self, &c, h = row.mouseDown](int x, int y) {
                return (self.*h)(c, x, y);
            };
    }
}

// The windows that exist now, oldest first; closed ones until they are destroyed.
std::vector<Window*> OpenWindows();
void CloseAllWindows();

// The oldest window of class W that is open and not closed; null when there is none.
template <class W> W* OpenWindowOf() {
    for (Window* w : OpenWindows()) {
        if (auto* found = dynamic_cast<W*>(w); found && !found->Closed())
            return found;
    }
    return nullptr;
}

namespace detail {
// Hands a new window to the window list, which owns every window.
void AdoptWindow(std::unique_ptr<Window> window);
} // namespace detail

// Makes a window of class W, hands it to the window list and builds it.
template <class W> W& MakeWindow() {
    auto owned = std::make_unique<W>();
    W& window = *owned;
    detail::AdoptWindow(std::move(owned));
    window.Construct();
    return window;
}

} // namespace gui
