#include "gui/timer.h"

#include "gui/backend.h"
#include "gui/dispatch.h"
#include "internal.h"

#include <algorithm>
#include <map>

namespace gui {

namespace detail {

namespace {
// The held clock and the time each started held timer comes due on it.
long long heldNow = 0;
std::map<Timer*, long long>& HeldDue() {
    static std::map<Timer*, long long> due;
    return due;
}
} // namespace

bool& TimersHeld() {
    static bool held = false;
    return held;
}

// Fires the timers that come due within `elapsedMs`, one at a time and earliest first, each
// from the state the previous one left: a timer's action may start, stop or end any timer.
void RunHeldTimers(int elapsedMs) {
    const long long until = heldNow + std::max(elapsedMs, 0);
    for (;;) {
        std::map<Timer*, long long>& due = HeldDue();
        const auto next =
            std::min_element(due.begin(), due.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        if (next == due.end() || next->second > until)
            break;
        Timer* timer = next->first;
        heldNow = next->second;
        if (timer->Settings().singleShot)
            due.erase(next);
        else
            next->second += std::max(timer->Settings().periodMs, 1);
        Dispatch([timer] { timer->Fire(); });
    }
    heldNow = until;
}

} // namespace detail

Timer::Timer(std::string_view name, const TimerSettings& settings)
    : name_(name), settings_(settings) {
    const int divisor = detail::TimerDivisor() > 0 ? detail::TimerDivisor() : 1;
    native_ = Backend().createTimer(*this, settings.periodMs / divisor);
}

Timer::~Timer() {
    detail::HeldDue().erase(this);
}

void Timer::Start() {
    pending_ = true;
    if (detail::TimersHeld()) {
        detail::HeldDue()[this] = detail::heldNow + settings_.periodMs;
        return;
    }
    native_->start();
}

void Timer::Stop() {
    pending_ = false;
    detail::HeldDue().erase(this);
    native_->stop();
}

// A one-shot timer is spent once it fires, before its action runs (which may start it again);
// a periodic one stays pending. The native timers are all periodic: this is the one place a
// timer stops by itself.
void Timer::Fire() {
    if (settings_.singleShot) {
        pending_ = false;
        native_->stop();
    }
    if (onAction)
        onAction();
}

} // namespace gui
