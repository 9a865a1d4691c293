// Long runs in the real main window of this build's toolkit: time per run, lines per second,
// peak memory above the idle program, the largest gap between two visible updates and the
// latency of a Clear clicked mid-run; then the core alone (the floor) and a plain per-line
// append with a full event pass after each line (the baseline), as ratios.
#include "app/startup.h"
#include "main_window/window1.h"
#include "process_memory.h"

#include "gui/application.h"
#include "gui/backend.h"
#include "gui/testing/driver.h"
#include "gui/window.h"
#include "sampling/draw.h"
#include "sampling/random_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace drive = gui::testing;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct RunFigures {
    double ms = 0;
    double maxGapMs = 0;
    double clearLatencyMs = -1;
    std::size_t peakBytes = 0;
};

// Samples every event-loop pass during a run: each pass is when the window repaints.
class PassWatch {
public:
    explicit PassWatch(bool clickClear, vardelume::Window1& window)
        : clickClear_(clickClear), window_(window) {}
    void Start() {
        last_ = start_ = Clock::now();
        running_ = true;
        Post();
    }
    void Stop() { running_ = false; }
    RunFigures figures;

private:
    void Post() {
        gui::Backend().post([this] { Pass(); });
    }
    void Pass() {
        if (!running_)
            return;
        const auto now = Clock::now();
        figures.maxGapMs = std::max(figures.maxGapMs, Ms(now - last_));
        figures.peakBytes = std::max(figures.peakBytes, ResidentBytes());
        last_ = now;
        if (clickClear_ && !clearAsked_ && Ms(now - start_) > 100) {
            clearAsked_ = true;
            const auto asked = now;
            gui::Backend().post([this, asked] {
                figures.clearLatencyMs = Ms(Clock::now() - asked);
                drive::Click(window_.ClearBtn());
            });
        }
        Post();
    }
    bool clickClear_;
    vardelume::Window1& window_;
    bool running_ = false;
    bool clearAsked_ = false;
    Clock::time_point start_, last_;
};

vardelume::Window1& FreshWindow(bool gaussian) {
    for (gui::Window* w : std::vector<gui::Window*>(gui::OpenWindows()))
        w->Close();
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

RunFigures TimedRun(bool gaussian, int count, bool clickClear) {
    vardelume::Window1& w = FreshWindow(gaussian);
    w.repsFld().SetText(std::to_string(count));
    drive::ProcessEvents(50);
    const std::size_t idle = ResidentBytes();
    PassWatch watch(clickClear, w);
    watch.Start();
    const auto t0 = Clock::now();
    drive::Click(w.CalcBtn());
    const auto t1 = Clock::now();
    watch.Stop();
    RunFigures f = watch.figures;
    f.ms = Ms(t1 - t0);
    f.peakBytes = f.peakBytes > idle ? f.peakBytes - idle : 0;
    return f;
}

double CoreFloorMs(bool gaussian, int count) {
    sampling::SamplePlan plan{.kind = gaussian ? sampling::SampleKind::Gaussian
                                               : sampling::SampleKind::Uniform,
                              .low = 1, .high = 100, .count = count};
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
    sampling::SamplePlan plan{.kind = gaussian ? sampling::SampleKind::Gaussian
                                               : sampling::SampleKind::Uniform,
                              .low = 1, .high = 100, .count = count};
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
    drive::SetTimerDivisor(40);
    vardelume::EarlyStartup();
    gui::SetQuitWhenNoWindowsRemain(false);

    std::printf("%-9s %7s %10s %12s %12s %12s %14s\n", "kind", "lines", "ms/run", "lines/s",
                "peak MiB", "max gap ms", "Clear ms");
    for (bool gaussian : {false, true}) {
        for (int count : {1000, 10000, 99999}) {
            const RunFigures f = TimedRun(gaussian, count, false);
            const RunFigures c = TimedRun(gaussian, count, count >= 10000);
            std::printf("%-9s %7d %10.1f %12.0f %12.2f %12.1f %14.1f\n",
                        gaussian ? "gaussian" : "uniform", count, f.ms, count / (f.ms / 1000.0),
                        static_cast<double>(f.peakBytes) / (1024.0 * 1024.0), f.maxGapMs,
                        c.clearLatencyMs);
        }
    }
    for (bool gaussian : {false, true}) {
        const RunFigures full = TimedRun(gaussian, 10000, false);
        const double floor = CoreFloorMs(gaussian, 10000);
        const double baseline = BaselineMs(gaussian, 10000);
        std::printf("\n%s, 10,000 lines: window %.1f ms, core alone %.2f ms, per-line append "
                    "with full event pass %.1f ms\n  window/core %.1fx, baseline/window %.1fx\n",
                    gaussian ? "gaussian" : "uniform", full.ms, floor, baseline,
                    full.ms / floor, baseline / full.ms);
    }
    for (gui::Window* w : std::vector<gui::Window*>(gui::OpenWindows()))
        w->Close();
    return 0;
}
