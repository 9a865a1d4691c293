// When a long run's yield point pumps the event loop: once a frame, counted from the end of the
// last pump, or sooner when the toolkit says input waits.
#include "gui/yield_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace gui {
namespace {

using std::chrono::milliseconds;

struct PacingRow {
    const char* name;
    bool pumpedBefore;
    milliseconds pumpEnded; // when the last pump ended, from the clock's start
    milliseconds now;
    bool inputWaits;
    bool everyPoint;
    bool due;
    bool inputAsked; // whether the toolkit was asked about input
};

class YieldPacingTest : public ::testing::TestWithParam<PacingRow> {};

TEST_P(YieldPacingTest, DecidesWhetherToPump) {
    const PacingRow& row = GetParam();
    const YieldPacing::Clock::time_point start{};
    YieldPacing pacing;
    pacing.SetEveryPoint(row.everyPoint);
    if (row.pumpedBefore)
        pacing.Pumped(start + row.pumpEnded);
    bool asked = false;
    const bool due = pacing.Due(start + row.now, [&] {
        asked = true;
        return row.inputWaits;
    });
    EXPECT_EQ(due, row.due);
    EXPECT_EQ(asked, row.inputAsked);
}

constexpr milliseconds kFrame = YieldPacing::kFrame;

INSTANTIATE_TEST_SUITE_P(
    Rows, YieldPacingTest,
    ::testing::Values(
        PacingRow{"FirstPointPumps", false, {}, milliseconds{0}, false, false, true, false},
        PacingRow{"WithinAFrameWaits", true, milliseconds{100},
                  milliseconds{100} + kFrame - milliseconds{1}, false, false, false, true},
        PacingRow{"AFrameAfterThePumpEndedPumps", true, milliseconds{100},
                  milliseconds{100} + kFrame, false, false, true, false},
        // A pump that took longer than a frame still leaves the run a frame of its own.
        PacingRow{"CountedFromThePumpsEnd", true, milliseconds{140}, milliseconds{150}, false,
                  false, false, true},
        PacingRow{"WaitingInputPumpsAtOnce", true, milliseconds{100}, milliseconds{101}, true,
                  false, true, true},
        PacingRow{"EveryPointPumpsWithinAFrame", true, milliseconds{100}, milliseconds{100}, false,
                  true, true, false}),
    [](const ::testing::TestParamInfo<PacingRow>& row) { return std::string(row.param.name); });

} // namespace
} // namespace gui
