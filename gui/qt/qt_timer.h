#pragma once

#include "gui/native.h"

namespace gui {
class Timer;
}

namespace gui::qt {

// A layer timer on a periodic Qt timer id (the layer stops a one-shot one). All ids live on one
// long-lived host object, so a timer whose window closes from inside its own action is simply
// forgotten, never deleted mid-event.
class QtTimer final : public NativeTimer {
  public:
    QtTimer(Timer& owner, int periodMs);
    ~QtTimer() override;
    QtTimer(const QtTimer&) = delete;
    QtTimer& operator=(const QtTimer&) = delete;

    void start() override;
    void stop() override;

  private:
    friend class TimerHost;
    void fire();

    Timer& owner_;
    int periodMs_;
    int id_ = 0;
};

} // namespace gui::qt
