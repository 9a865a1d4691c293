#pragma once

#include "win32_api.h"
#include "win32_window_proc.h"

#include <deque>
#include <functional>
#include <map>

namespace gui {
class Timer;
}

namespace gui::win32 {

// The hidden message-only window of the UI thread: it runs posted tasks and owns the timers.
class TaskWindow {
  public:
    static TaskWindow& Get();
    TaskWindow(const TaskWindow&) = delete;
    TaskWindow& operator=(const TaskWindow&) = delete;

    void post(std::function<void()> task);

    UINT_PTR addTimer(Timer& owner);
    void startTimer(UINT_PTR id, int periodMs);
    void stopTimer(UINT_PTR id);
    void removeTimer(UINT_PTR id);

  private:
    TaskWindow();
    ~TaskWindow();
    friend class WindowProcOf<TaskWindow>;
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void onRunTask();
    void onTimer(UINT_PTR id);

    HWND hwnd_ = nullptr;
    std::deque<std::function<void()>> tasks_;
    std::map<UINT_PTR, Timer*> timers_;
    UINT_PTR nextTimerId_ = 1;
};

} // namespace gui::win32
