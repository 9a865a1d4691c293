// Long runs in the real main window of this build's toolkit: time per run (to the handler's
// return, and until the last line is on screen), lines per second, peak memory above the idle
// program, the largest gap between two visible updates of the output area, and how long a
// click on Clear or the close box waits while a run is under way; then the core alone (the
// floor) and a plain per-line append with a full event pass after each line (the baseline).
//
// What is visible is what the toolkit has drawn, and it draws only when its event loop runs;
// both backends bring the output area up to date before an event pass handles anything. So
// the watch below is a timer, whose ticks come only from event passes: a tick that finds the
// output text changed marks a visible update. The timer asks nothing of the run, so the run is
// paced by the backend alone (a task that posts itself again would keep every pass busy).
//
// A user's click arrives at any moment, usually while the run is busy between two passes, and
// waits for the next pass. So clicks are planned at fixed moments; the first tick after one
// clicks the real button (or the close box) and the latency is taken from the planned moment
// to the click having been handled.
#include "app/startup.h"
#include "main_window/window1.h"
#include "process_memory.h"

#include "gui/application.h"
#include "gui/testing/driver.h"
#include "gui/timer.h"
#include "gui/window.h"
#include "sampling/draw.h"
#include "sampling/random_source.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace drive = gui::testing;
using Clock = std::chrono::steady_clock;

// The timers of this process run this many times faster than asked (see main).
constexpr int kTimerDivisor = 40;
constexpr int kTickMs = 5;
// A run counts as wholly shown once the output area has not changed for this long.
constexpr auto kSettledAfter = std::chrono::milliseconds(300);

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct RunFigures {
    double ms = 0;      // the click to the handler's return
    double shownMs = 0; // the click until every line is on screen
    double maxGapMs = 0;
    double userMs = -1; // the slowest of the user's clicks, from its moment to handled
    std::size_t peakBytes = 0;
    std::size_t finalChars = 0;
};

enum class UserAction { None, Clear, Close };

// The planned moments of the user's clicks. One counts as made at the first tick after it.
class UserClicks {
  public:
    UserClicks(Clock::time_point start, const std::vector<int>& atMs) {
        for (int ms : atMs)
            moments_.push_back(start + std::chrono::milliseconds(ms));
    }
    // The moment of a click due now and not yet made, if there is one.
    std::optional<Clock::time_point> Take(Clock::time_point now) {
        if (next_ >= moments_.size() || moments_[next_] > now)
            return std::nullopt;
        const Clock::time_point moment = moments_[next_];
        // Moments that passed while the program was busy make one click, not several.
        while (next_ < moments_.size() && moments_[next_] <= now)
            ++next_;
        return moment;
    }

  private:
    std::vector<Clock::time_point> moments_;
    std::size_t next_ = 0;
};

class PassWatch {
  public:
    PassWatch(vardelume::Window1& window, UserAction action, Clock::time_point start)
        : window_(window), action_(action), start_(start), lastUpdate_(start),
          clicks_(start, action == UserAction::Clear   ? std::vector<int>{150, 450, 750, 1050}
                         : action == UserAction::Close ? std::vector<int>{300}
                                                       : std::vector<int>{}) {
        timer_.onAction = [this] { Tick(); };
        timer_.Start();
    }
    ~PassWatch() { timer_.Stop(); }
    PassWatch(const PassWatch&) = delete;
    PassWatch& operator=(const PassWatch&) = delete;

    // After the handler returned: the watch goes on until nothing new has been shown for a
    // while; the last change is when every line was on screen.
    void Finish(Clock::time_point returned) {
        figures.ms = Ms(returned - start_);
        if (action_ == UserAction::Close) {
            // A run that ended before the planned close meets the click in the idle window.
            drive::WaitUntil([this] { return closedAt_.has_value(); }, 5000);
            timer_.Stop();
            figures.shownMs = figures.ms;
            if (closedAt_ && figures.userMs < 0) // closed at a yield point of the run
                figures.userMs = Ms(returned - *closedAt_);
            return;
        }
        drive::WaitUntil([this] { return Clock::now() - lastUpdate_ > kSettledAfter; }, 30000);
        timer_.Stop();
        figures.shownMs = Ms(lastUpdate_ - start_);
        figures.finalChars = window_.RandomFld().Text().size();
    }
    RunFigures figures;

  private:
    void Tick() {
        if (window_.Closed())
            return;
        const auto now = Clock::now();
        figures.peakBytes = std::max(figures.peakBytes, ResidentBytes());
        const std::size_t chars = drive::ShownLength(window_.RandomFld());
        if (chars != lastChars_) {
            figures.maxGapMs = std::max(figures.maxGapMs, Ms(now - lastUpdate_));
            lastUpdate_ = now;
            lastChars_ = chars;
        }
        if (const auto clickedAt = clicks_.Take(now)) {
            if (action_ == UserAction::Close) {
                closedAt_ = clickedAt;
                drive::CloseByUser(window_);
                if (window_.Closed())
                    figures.userMs = Ms(Clock::now() - *clickedAt);
                return;
            }
            drive::Click(window_.ClearBtn());
            const auto handled = Clock::now();
            if (window_.RandomFld().Text().empty())
                figures.userMs = std::max(figures.userMs, Ms(handled - *clickedAt));
            lastUpdate_ = handled;
            lastChars_ = 0;
        }
        timer_.Start();
    }

    vardelume::Window1& window_;
    UserAction action_;
    Clock::time_point start_, lastUpdate_;
    std::size_t lastChars_ = 0;
    std::optional<Clock::time_point> closedAt_;
    gui::Timer timer_{"watch", {.periodMs = kTickMs * kTimerDivisor, .singleShot = true}};
    UserClicks clicks_;
};

vardelume::Window1& FreshWindow(bool gaussian) {
    gui::CloseAllWindows();
    drive::ProcessEvents(20);
    drive::ResetQuitState();
    vardelume::Window1& w = vardelume::shared::Window1();
    drive::WaitUntil([&] { return w.Active(); }, 3000);
    if (gaussian)
        drive::Click(w.GBtn());
    w.LowFld().SetText("1");
    w.HighFld().SetText("100");
    return w;
}

RunFigures TimedRun(bool gaussian, int count, UserAction action) {
    vardelume::Window1& w = FreshWindow(gaussian);
    w.repsFld().SetText(std::to_string(count));
    drive::ProcessEvents(50);
    const std::size_t idle = ResidentBytes();
    const auto t0 = Clock::now();
    PassWatch watch(w, action, t0);
    drive::Click(w.CalcBtn());
    watch.Finish(Clock::now());
    RunFigures f = watch.figures;
    f.peakBytes = std::max(f.peakBytes, ResidentBytes());
    f.peakBytes = f.peakBytes > idle ? f.peakBytes - idle : 0;
    return f;
}

sampling::SamplePlan Plan(bool gaussian, int count) {
    return {.kind = gaussian ? sampling::SampleKind::Gaussian : sampling::SampleKind::Uniform,
            .low = 1,
            .high = 100,
            .count = count};
}

double CoreFloorMs(bool gaussian, int count) {
    const sampling::SamplePlan plan = Plan(gaussian, count);
    std::string text;
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i)
        sampling::AppendSampleLine(plan, sampling::RandomSource::Shared(), text);
    const auto t1 = Clock::now();
    // The text's size is printed, so the work cannot be optimised away.
    std::printf("(core text: %zu bytes)\n", text.size());
    return Ms(t1 - t0);
}

// The straightforward way: append a line, then let the toolkit process everything.
double BaselineMs(bool gaussian, int count) {
    vardelume::Window1& w = FreshWindow(gaussian);
    const sampling::SamplePlan plan = Plan(gaussian, count);
    w.RandomFld().SetText("");
    std::string line;
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) {
        line.clear();
        sampling::AppendSampleLine(plan, sampling::RandomSource::Shared(), line);
        w.RandomFld().AppendText(line);
        drive::ProcessEvents(0);
    }
    return Ms(Clock::now() - t0);
}

} // namespace

int main(int argc, char** argv) {
    drive::InitToolkit(argc, argv);
    drive::SetTimerDivisor(kTimerDivisor);
    vardelume::EarlyStartup();
    gui::SetQuitWhenNoWindowsRemain(false);

    std::printf("%-9s %6s %9s %9s %9s %9s %8s %8s %8s\n", "kind", "lines", "ms/run", "shown ms",
                "lines/s", "peak MiB", "max gap", "Clear ms", "close ms");
    for (bool gaussian : {false, true}) {
        for (int count : {1000, 10000, 99999}) {
            const RunFigures f = TimedRun(gaussian, count, UserAction::None);
            const RunFigures c = TimedRun(gaussian, count, UserAction::Clear);
            const RunFigures q = TimedRun(gaussian, count, UserAction::Close);
            std::printf("%-9s %6d %9.1f %9.1f %9.0f %9.2f %8.1f %8.1f %8.1f%s\n",
                        gaussian ? "gaussian" : "uniform", count, f.ms, f.shownMs,
                        count / (f.shownMs / 1000.0),
                        static_cast<double>(f.peakBytes) / (1024.0 * 1024.0),
                        std::max({f.maxGapMs, c.maxGapMs}), c.userMs, q.userMs,
                        f.finalChars == 0 ? "  (no text!)" : "");
            std::fflush(stdout);
        }
    }
    // Once a long run is on screen the program is idle: the CPU it uses in the next second,
    // against a second of the idle program before the run.
    for (bool gaussian : {false, true}) {
        vardelume::Window1& w = FreshWindow(gaussian);
        drive::ProcessEvents(500);
        const double before = ProcessCpuMs();
        drive::ProcessEvents(1000);
        const double idleBefore = ProcessCpuMs() - before;
        w.repsFld().SetText("99999");
        drive::Click(w.CalcBtn());
        drive::ProcessEvents(1500); // all shown within about a third of that (the table above)
        const double after = ProcessCpuMs();
        drive::ProcessEvents(1000);
        std::printf("%s: CPU in an idle second %.1f ms before a 99,999-line run, %.1f ms after\n",
                    gaussian ? "gaussian" : "uniform", idleBefore, ProcessCpuMs() - after);
        std::fflush(stdout);
    }

    constexpr int kRatioLines = 10000;
    for (bool gaussian : {false, true}) {
        const RunFigures full = TimedRun(gaussian, kRatioLines, UserAction::None);
        const double floor = CoreFloorMs(gaussian, kRatioLines);
        const double baseline = BaselineMs(gaussian, kRatioLines);
        std::printf("\n%s, %d lines: shown in the window %.1f ms, core alone %.2f ms "
                    "(window/core %.1fx); per-line append with a full event pass %.1f ms "
                    "(baseline/window %.1fx)\n",
                    gaussian ? "gaussian" : "uniform", kRatioLines, full.shownMs, floor,
                    full.shownMs / floor, baseline, baseline / full.shownMs);
        std::fflush(stdout);
    }
    gui::CloseAllWindows();
    return 0;
}
