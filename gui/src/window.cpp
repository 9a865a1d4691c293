#include "gui/window.h"

#include "gui/application.h"
#include "gui/backend.h"
#include "gui/dispatch.h"
#include "internal.h"
#include "window_registry.h"

#include <algorithm>
#include <stdexcept>

namespace gui {

namespace {
std::vector<Window*>& Registry() {
    static std::vector<Window*> windows;
    return windows;
}
std::vector<Window*>& ClosedWindows() {
    static std::vector<Window*> windows;
    return windows;
}
} // namespace

const std::vector<Window*>& OpenWindows() { return Registry(); }

namespace detail {
void RegisterWindow(Window* window) { Registry().push_back(window); }
void UnregisterWindow(Window* window) { std::erase(Registry(), window); }
void DestroyClosedWindows() {
    while (!ClosedWindows().empty()) {
        Window* w = ClosedWindows().back();
        ClosedWindows().pop_back();
        delete w;
    }
}
} // namespace detail

Window::Window() : alive_(std::make_shared<bool>(true)) { detail::RegisterWindow(this); }

Window::~Window() {
    *alive_ = false;
    detail::UnregisterWindow(this);
}

// The native window exists before the first control; the Open event follows the controls and
// the menu handlers. A visible window is shown once the current event has been handled, so a
// window that its creator hides at once never appears on screen.
void Window::Construct() {
    native_ = Backend().createWindow(*this, Settings());
    CreateControls();
    AddMenuHandlers();
    Event_Open();
    if (Settings().visible && !closed_) {
        wantVisible_ = true;
        Backend().post([this, alive = alive_] {
            if (*alive && wantVisible_ && !closed_)
                native_->show();
        });
    }
}

void Window::Show() {
    if (closed_)
        return;
    wantVisible_ = true;
    native_->show();
}

void Window::Hide() {
    wantVisible_ = false;
    if (native_)
        native_->hide();
}

// The object outlives its Close until no handler is running, so a handler that closes its own
// window (or a loop whose window is closed at a yield point) never touches freed memory.
void Window::Close() {
    if (closed_)
        return;
    // Windows closed while this one closes (quitting closes the rest) are destroyed only once
    // the outermost Close or handler has returned.
    struct Depth {
        Depth() { detail::EnterDispatch(); }
        ~Depth() { detail::LeaveDispatch(); }
    } depth;
    closed_ = true;
    for (auto& t : timers_)
        t->Stop();
    Event_Close();
    Hide();
    ClosedWindows().push_back(this);
    const bool noneLeft = std::none_of(Registry().begin(), Registry().end(),
                                       [](const Window* w) { return !w->Closed(); });
    if (noneLeft && detail::Quit().quitWhenNoWindows)
        gui::Quit(0);
}

// Closing one window may close others (closing the main window quits), so the list is read
// anew after each.
void CloseAllWindows() {
    for (;;) {
        const auto& windows = Registry();
        auto open = std::find_if(windows.begin(), windows.end(),
                                 [](const Window* w) { return !w->Closed(); });
        if (open == windows.end())
            return;
        (*open)->Close();
    }
}

bool Window::Visible() const { return wantVisible_ && !closed_; }
bool Window::Active() const { return native_ && !closed_ && native_->active(); }

Control& Window::ControlNamed(std::string_view name) const {
    for (const auto& c : controls_) {
        if (c->Name() == name)
            return *c;
    }
    throw std::out_of_range("no control named " + std::string(name));
}

Timer& Window::TimerNamed(std::string_view name) const {
    for (const auto& t : timers_) {
        if (t->Name() == name)
            return *t;
    }
    throw std::out_of_range("no timer named " + std::string(name));
}

Control& Window::AddControl(const ControlSettings& settings, Picture backdrop) {
    auto control = std::make_unique<Control>(*this, settings, nullptr);
    control->AttachNative(Backend().createControl(*this, *control, settings, std::move(backdrop)));
    controls_.push_back(std::move(control));
    return *controls_.back();
}

Timer& Window::AddTimer(std::string_view name, const TimerSettings& settings) {
    timers_.push_back(std::make_unique<Timer>(name, settings));
    return *timers_.back();
}

void Window::AddMenuHandler(std::string_view itemName, std::function<bool()> handler) {
    menuHandlers_.insert_or_assign(std::string(itemName), std::move(handler));
}

bool Window::HandleMenuItem(std::string_view itemName) {
    auto it = menuHandlers_.find(itemName);
    return it != menuHandlers_.end() && it->second();
}

bool Window::HasMenuHandler(std::string_view itemName) const {
    return menuHandlers_.find(itemName) != menuHandlers_.end();
}

bool Window::IsEventImplemented(std::string_view) const { return false; }
bool Window::Event_KeyDown(std::string_view) { return false; }
bool Window::Event_MouseDown(int, int) { return false; }

} // namespace gui
