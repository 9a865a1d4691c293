#include "gui/window.h"

#include "gui/application.h"
#include "gui/backend.h"
#include "gui/dispatch.h"
#include "gui/navigation.h"
#include "internal.h"
#include "window_registry.h"

#include <algorithm>
#include <stdexcept>

namespace gui {

namespace {
std::vector<std::unique_ptr<Window>>& Registry() {
    static std::vector<std::unique_ptr<Window>> windows;
    return windows;
}
bool destructionPosted = false;

bool AnyClosed() {
    return std::any_of(Registry().begin(), Registry().end(),
                       [](const auto& w) { return w->Closed(); });
}

// A posted task: a handler still on the stack (a nested event loop runs tasks too) may use the
// closed window, so then the next return to the event loop schedules it again.
void DestroyTask() {
    destructionPosted = false;
    if (DispatchDepth() > 1)
        return;
    detail::DestroyClosedWindows();
}
} // namespace

std::vector<Window*> OpenWindows() {
    std::vector<Window*> windows;
    for (const auto& w : Registry())
        windows.push_back(w.get());
    return windows;
}

namespace detail {
void AdoptWindow(std::unique_ptr<Window> window) {
    Registry().push_back(std::move(window));
}

void ScheduleDestruction() {
    if (destructionPosted || !AnyClosed())
        return;
    destructionPosted = true;
    Backend().post(&DestroyTask);
}

// The closed windows leave the list first, so that their destructors find it consistent.
void DestroyClosedWindows() {
    std::vector<std::unique_ptr<Window>> closed;
    auto& list = Registry();
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->Closed()) {
            closed.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}
} // namespace detail

Window::Window() = default;
Window::~Window() = default;

// The native window exists before the first control; the Open event follows the controls and
// the menu handlers. A visible window is shown once the current event has been handled, so a
// window that its creator hides at once never appears on screen.
void Window::Construct() {
    native_ = Backend().createWindow(*this, Settings());
    CreateControls();
    RelateLabels();
    AddMenuHandlers();
    Event_Open();
    if (Settings().visible && !closed_) {
        wantVisible_ = true;
        // The window list destroys a closed window only in a task posted after this one.
        Backend().post([this] {
            if (wantVisible_ && !closed_)
                native_->show();
        });
    }
}

// A caption may come after the control it names in the table, so the two are related once
// both exist.
void Window::RelateLabels() {
    for (const auto& control : controls_) {
        if (control->LabelledBy().empty())
            continue;
        for (const auto& label : controls_) {
            if (label->Name() == control->LabelledBy())
                control->Native().labelledBy(label->Native());
        }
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

// The object outlives its Close until the event loop destroys it with no handler running, so a
// handler that closes its own window (or a loop whose window is closed at a yield point), and
// the toolkit code that called the handler, never touch freed memory.
void Window::Close() {
    if (closed_)
        return;
    // Counted as a handler: destruction is scheduled once the outermost one has returned.
    struct Depth {
        Depth() { detail::EnterDispatch(); }
        ~Depth() { detail::LeaveDispatch(); }
    } depth;
    closed_ = true;
    for (auto& t : timers_)
        t->Stop();
    Event_Close();
    Hide();
    const bool noneLeft = std::none_of(Registry().begin(), Registry().end(),
                                       [](const auto& w) { return !w->Closed(); });
    if (noneLeft && detail::Quit().quitWhenNoWindows)
        gui::Quit(0);
}

// Closing one window may close others (closing the main window quits), so the list is read
// anew after each.
void CloseAllWindows() {
    for (;;) {
        const auto& windows = Registry();
        auto open = std::find_if(windows.begin(), windows.end(),
                                 [](const auto& w) { return !w->Closed(); });
        if (open == windows.end())
            return;
        (*open)->Close();
    }
}

bool Window::Visible() const {
    return wantVisible_ && !closed_;
}
bool Window::Active() const {
    return native_ && !closed_ && native_->active();
}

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

// The backend draws the default mark where the settings ask for it, so a later button that
// asks for it as well is made an ordinary one here (DefaultButton).
Control& Window::AddControl(const ControlSettings& settings, Picture backdrop) {
    ControlSettings own = settings;
    if (own.isDefault) {
        std::vector<NavControl> withIt = NavigationOf(*this);
        withIt.push_back({.kind = own.kind, .isDefault = true});
        own.isDefault = DefaultButton(withIt) == withIt.size() - 1;
    }
    auto control = std::make_unique<Control>(*this, own, nullptr);
    control->AttachNative(Backend().createControl(*this, *control, own, std::move(backdrop)));
    controls_.push_back(std::move(control));
    return *controls_.back();
}

Control* Window::FocusedControl() const {
    for (const auto& c : controls_) {
        if (c->HasFocus())
            return c.get();
    }
    return nullptr;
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

bool Window::IsEventImplemented(std::string_view) const {
    return false;
}
bool Window::Event_KeyDown(std::string_view) {
    return false;
}
bool Window::Event_MouseDown(int, int) {
    return false;
}

} // namespace gui
