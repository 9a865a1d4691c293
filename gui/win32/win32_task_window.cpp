// Win32 backend: posted tasks and timers, both delivered to one message-only window and run
// through Dispatch.

#include "win32_task_window.h"

#include "gui/dispatch.h"
#include "gui/timer.h"

namespace gui::win32 {

namespace {
constexpr wchar_t kClassName[] = L"VardelumeTasks";
}

TaskWindow& TaskWindow::Get() {
    static TaskWindow window;
    return window;
}

TaskWindow::TaskWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &WindowProcOf<TaskWindow>::Proc;
    wc.hInstance = Instance();
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance(), this);
}

// The process is ending; the window goes with the thread.
TaskWindow::~TaskWindow() {
    WindowProcOf<TaskWindow>::Detach(*this);
}

LRESULT TaskWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kMsgRunTask:
        onRunTask();
        return 0;
    case WM_TIMER:
        onTimer(wp);
        return 0;
    default:
        return ::DefWindowProcW(hwnd_, msg, wp, lp);
    }
}

// One message per task keeps them in posting order and interleaved with other events.
void TaskWindow::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    ::PostMessageW(hwnd_, kMsgRunTask, 0, 0);
}

void TaskWindow::onRunTask() {
    if (tasks_.empty())
        return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    gui::Dispatch([&] { task(); });
}

UINT_PTR TaskWindow::addTimer(Timer& owner) {
    const UINT_PTR id = nextTimerId_++;
    timers_[id] = &owner;
    return id;
}

// SetTimer on a running timer restarts its period, as starting a timer again should.
void TaskWindow::startTimer(UINT_PTR id, int periodMs) {
    ::SetTimer(hwnd_, id, static_cast<UINT>(periodMs > 0 ? periodMs : USER_TIMER_MINIMUM), nullptr);
}

void TaskWindow::stopTimer(UINT_PTR id) {
    ::KillTimer(hwnd_, id);
}

void TaskWindow::removeTimer(UINT_PTR id) {
    ::KillTimer(hwnd_, id);
    timers_.erase(id);
}

void TaskWindow::onTimer(UINT_PTR id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) {
        ::KillTimer(hwnd_, id);
        return;
    }
    Timer* owner = it->second;
    gui::Dispatch([owner] { owner->Fire(); });
}

} // namespace gui::win32
