// [x] one-shot and periodic  [x] start restarts the period  [x] stop  [x] fires from the
// event loop through the dispatch guard  [x] safe when the timer ends inside its own action
#include "qt_timer.h"

#include "gui/dispatch.h"
#include "gui/timer.h"

#include <QObject>
#include <QTimerEvent>

#include <map>

namespace gui::qt {

class TimerHost final : public QObject {
  public:
    static TimerHost& Get() {
        static TimerHost* host = new TimerHost; // lives as long as the process: timers may
        return *host;                           // outlive the QApplication in tests
    }
    int begin(QtTimer* timer, int periodMs) {
        const int id = startTimer(periodMs < 0 ? 0 : periodMs, Qt::PreciseTimer);
        if (id != 0)
            timers_[id] = timer;
        return id;
    }
    void end(int id) {
        if (id == 0)
            return;
        killTimer(id);
        timers_.erase(id);
    }

  protected:
    void timerEvent(QTimerEvent* event) override {
        auto it = timers_.find(event->timerId());
        if (it != timers_.end())
            it->second->fire();
    }

  private:
    std::map<int, QtTimer*> timers_;
};

QtTimer::QtTimer(Timer& owner, int periodMs, bool singleShot)
    : owner_(owner), periodMs_(periodMs), singleShot_(singleShot) {}

QtTimer::~QtTimer() {
    TimerHost::Get().end(id_);
}

void QtTimer::start() {
    TimerHost::Get().end(id_);
    id_ = TimerHost::Get().begin(this, periodMs_);
}

void QtTimer::stop() {
    TimerHost::Get().end(id_);
    id_ = 0;
}

// A one-shot timer is spent before its action runs, so the action may start it again.
void QtTimer::fire() {
    if (singleShot_)
        stop();
    Timer& owner = owner_;
    Dispatch([&] { owner.Fire(); });
}

} // namespace gui::qt
