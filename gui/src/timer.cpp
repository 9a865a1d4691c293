#include "gui/timer.h"

#include "gui/backend.h"
#include "internal.h"

namespace gui {

Timer::Timer(std::string_view name, const TimerSettings& settings)
    : name_(name), settings_(settings) {
    const int divisor = detail::TimerDivisor() > 0 ? detail::TimerDivisor() : 1;
    native_ = Backend().createTimer(*this, settings.periodMs / divisor, settings.singleShot);
}

Timer::~Timer() = default;

void Timer::Start() {
    pending_ = true;
    native_->start();
}

void Timer::Stop() {
    pending_ = false;
    native_->stop();
}

// A one-shot timer is spent once it fires; a periodic one stays pending.
void Timer::Fire() {
    if (settings_.singleShot) {
        pending_ = false;
        native_->stop();
    }
    if (onAction)
        onAction();
}

} // namespace gui
