// Win32 backend: the layer's timers on the task window.
// [x] start restarts the period  [x] stop  [x] stopped when destroyed  [x] single shot (layer)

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

// A one-shot timer is stopped by the layer when it fires, so both kinds run as periodic here.
std::unique_ptr<NativeTimer> Win32Backend::createTimer(Timer& owner, int periodMs, bool) {
    return std::make_unique<Win32Timer>(owner, periodMs);
}

} // namespace gui::win32
