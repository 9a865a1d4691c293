#pragma once

// When a long run's yield point hands control to the event loop. Kept apart from the clock and
// the backend so that its rows can be tested with made-up times.

#include <chrono>

namespace gui {

class YieldPacing {
  public:
    using Clock = std::chrono::steady_clock;

    // A frame at 60 Hz is about 16 ms: pumping this often keeps the window painting and
    // answering clicks within a frame or two while a long run does its work in between.
    static constexpr std::chrono::milliseconds kFrame{15};

    // Whether a yield point at `now` pumps: a frame has passed since the last pump ended, or the
    // toolkit says input waits, or every point pumps (test seam). `inputWaiting` is asked only
    // when the frame alone does not decide, since asking can cost a round trip.
    template <typename InputWaiting>
    bool Due(Clock::time_point now, InputWaiting inputWaiting) const {
        return everyPoint_ || !pumped_ || now - lastPumpEnd_ >= kFrame || inputWaiting();
    }
    // The frame is counted from the end of a pump: a pump that takes longer than a frame must
    // still leave the run time to go on between pumps.
    void Pumped(Clock::time_point end) {
        lastPumpEnd_ = end;
        pumped_ = true;
    }
    void SetEveryPoint(bool every) { everyPoint_ = every; }

  private:
    Clock::time_point lastPumpEnd_{};
    bool pumped_ = false;
    bool everyPoint_ = false;
};

} // namespace gui
