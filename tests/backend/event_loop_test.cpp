// What runs from the event loop: timers and posted tasks.
#include "test_window.h"

#include "gui/backend.h"
#include "gui/testing/driver.h"
#include "gui/timer.h"

#include <vector>

namespace backend_test {
namespace {

namespace drive = gui::testing;

// The window's timer is one-shot with a 30 ms period, so each 100 ms stretch of events leaves room
// for three more firings if it failed to stop.
TEST_F(BackendTest, TimersFireFromTheEventLoop) {
    gui::Timer& timer = window().timer();
    timer.Start();
    EXPECT_EQ(window().fired, 0) << "fired before the event loop ran";
    EXPECT_TRUE(drive::WaitUntil([&] { return window().fired == 1; }, 2000));
    EXPECT_FALSE(timer.Pending());
    drive::ProcessEvents(100);
    EXPECT_EQ(window().fired, 1) << "a one-shot timer fired again";

    // Stop follows Start with no events processed between, so the count still stands at 1 from the
    // first run.
    timer.Start();
    timer.Stop();
    drive::ProcessEvents(100);
    EXPECT_EQ(window().fired, 1) << "a stopped timer fired";
}

// Whether a timer stops by itself is the layer's rule: the native timers are all periodic.
struct TimerKindRow {
    const char* what;
    bool singleShot;
    int firedAtLeast; // waited for
    bool pendingAfter;
};

constexpr TimerKindRow kTimerKinds[] = {
    {"a one-shot timer fires once and is spent", true, 1, false},
    {"a periodic timer keeps firing and stays pending", false, 3, true},
};

TEST(Timers, EachKindStopsOrGoesOnAsTheLayerSays) {
    for (const TimerKindRow& row : kTimerKinds) {
        SCOPED_TRACE(row.what);
        int fired = 0;
        gui::Timer timer("T", {.periodMs = 20, .singleShot = row.singleShot});
        timer.onAction = [&] { ++fired; };
        timer.Start();
        EXPECT_TRUE(drive::WaitUntil([&] { return fired >= row.firedAtLeast; }, 3000));
        // The wait ends at firedAtLeast or later, so the comparison starts from the count really
        // reached: a periodic timer seen at 3 must be past 3 after the extra events.
        const int seen = fired;
        drive::ProcessEvents(100); // five periods more
        EXPECT_EQ(timer.Pending(), row.pendingAfter);
        if (row.singleShot)
            EXPECT_EQ(fired, seen) << "a one-shot timer fired again";
        else
            EXPECT_GT(fired, seen) << "a periodic timer stopped";
        // The periodic timer is still pending here and its action writes to a local of this pass,
        // so it is stopped before the pass ends.
        timer.Stop();
    }
}

TEST(Timers, StopPreventsFiring) {
    int stopped = 0;
    gui::Timer a("A", {.periodMs = 30, .singleShot = true});
    a.onAction = [&] { ++stopped; };
    a.Start();
    a.Stop();
    drive::ProcessEvents(100);
    EXPECT_EQ(stopped, 0);
}

TEST(Posting, TasksRunInOrderAfterTheCurrentEvent) {
    std::vector<int> ran;
    gui::Backend().post([&] { ran.push_back(1); });
    gui::Backend().post([&] { ran.push_back(2); });
    // Posting only queues: a task run inside post would already have put its number in the list.
    EXPECT_TRUE(ran.empty());
    drive::ProcessEvents(10);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace backend_test
