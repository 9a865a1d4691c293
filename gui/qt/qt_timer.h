#pragma once

#include "gui/native.h"

namespace gui {
class Timer;
}

namespace gui::qt {

// A layer timer on a Qt timer id. All ids live on one long-lived host object, so a timer whose
// window closes from inside its own action is simply forgotten, never deleted mid-event.
class QtTimer final : public NativeTimer {
  public:
    QtTimer(Timer& owner, int periodMs, bool singleShot);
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
    bool singleShot_;
    int id_ = 0;
};

} // namespace gui::qt
