// Win32 backend: the layer's timers on the task window, periodic (the layer stops a one-shot
// timer when it fires); starting one again restarts its period.

#include "win32_backend.h"
#include "win32_task_window.h"

namespace gui::win32 {

namespace {
class Win32Timer final : public NativeTimer {
  public:
    Win32Timer(Timer& owner, int periodMs)
        : id_(TaskWindow::Get().addTimer(owner)), periodMs_(periodMs) {}
    ~Win32Timer() override { TaskWindow::Get().removeTimer(id_); }
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    void start() override { TaskWindow::Get().startTimer(id_, periodMs_); }
    void stop() override { TaskWindow::Get().stopTimer(id_); }

  private:
    UINT_PTR id_;
    int periodMs_;
};
} // namespace

std::unique_ptr<NativeTimer> Win32Backend::createTimer(Timer& owner, int periodMs) {
    return std::make_unique<Win32Timer>(owner, periodMs);
}

} // namespace gui::win32
