// Qt backend: the layer's timers on Qt timer ids, fired from the event loop through the
// dispatch guard.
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

QtTimer::QtTimer(Timer& owner, int periodMs) : owner_(owner), periodMs_(periodMs) {}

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

void QtTimer::fire() {
    Timer& owner = owner_;
    Dispatch([&] { owner.Fire(); });
}

} // namespace gui::qt
