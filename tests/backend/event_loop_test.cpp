// What runs from the event loop: timers and posted tasks.
#include "test_window.h"

#include "gui/backend.h"
#include "gui/testing/driver.h"
#include "gui/timer.h"

#include <vector>

namespace backend_test {
namespace {

namespace drive = gui::testing;

TEST_F(BackendTest, TimersFireFromTheEventLoop) {
    gui::Timer& timer = window().timer();
    timer.Start();
    EXPECT_EQ(window().fired, 0) << "fired before the event loop ran";
    EXPECT_TRUE(drive::WaitUntil([&] { return window().fired == 1; }, 2000));
    EXPECT_FALSE(timer.Pending());
    drive::ProcessEvents(100);
    EXPECT_EQ(window().fired, 1) << "a one-shot timer fired again";

    timer.Start();
    timer.Stop();
    drive::ProcessEvents(100);
    EXPECT_EQ(window().fired, 1) << "a stopped timer fired";
}

TEST(Timers, StopPreventsFiringAndPeriodicKeepsGoing) {
    int stopped = 0, periodic = 0;
    gui::Timer a("A", {.periodMs = 30, .singleShot = true});
    gui::Timer b("B", {.periodMs = 20, .singleShot = false});
    a.onAction = [&] { ++stopped; };
    b.onAction = [&] { ++periodic; };
    a.Start();
    a.Stop();
    b.Start();
    EXPECT_TRUE(drive::WaitUntil([&] { return periodic >= 3; }, 3000));
    EXPECT_EQ(stopped, 0);
}

TEST(Posting, TasksRunInOrderAfterTheCurrentEvent) {
    std::vector<int> ran;
    gui::Backend().post([&] { ran.push_back(1); });
    gui::Backend().post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    drive::ProcessEvents(10);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace backend_test
