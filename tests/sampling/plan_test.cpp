#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "sampling/plan.h"
#include "sampling/request.h"

namespace sampling {

// Readable failure messages (found by argument-dependent lookup).
void PrintTo(const PlanOutcome& outcome, std::ostream* os) {
    if (const auto* advisory = std::get_if<Advisory>(&outcome)) {
        *os << "Advisory{\"" << advisory->message << "\", beep " << advisory->beep << '}';
    } else if (const auto* plan = std::get_if<SamplePlan>(&outcome)) {
        *os << (plan->kind == SampleKind::Uniform ? "Uniform" : "Gaussian") << "Plan{" << plan->low
            << ", " << plan->high << ", count " << plan->count << '}';
    } else {
        *os << "nothing";
    }
}

} // namespace sampling

namespace {

using sampling::Advisory;
using sampling::PlanOutcome;
using sampling::SampleKind;
using sampling::SamplePlan;
using sampling::SampleRequest;

const Advisory kNoKind{"Please select the type of distribution to randomly sample.", false};
const Advisory kNoLow{"Enter lowest random number allowed.", true};
const Advisory kNoHigh{"Enter highest random number allowed.", true};
const Advisory kLowNegative{"Low value cannot be less than 0.", true};
const Advisory kTooClose{"High value must be higher than low value by \xE2\x89\xA5 2.", true};

SamplePlan Uniform(std::int64_t low, std::int64_t high, std::int64_t count) {
    return SamplePlan{SampleKind::Uniform, low, high, count};
}

SamplePlan Gaussian(std::int64_t count) {
    return SamplePlan{SampleKind::Gaussian, 0, 0, count};
}

struct PlanRow {
    const char* name;
    SampleRequest request;
    PlanOutcome expected;
};

void PrintTo(const PlanRow& row, std::ostream* os) {
    *os << '{' << row.request.kind << ", \"" << row.request.lowText << "\", \""
        << row.request.highText << "\", \"" << row.request.countText << "\"}";
}

class PlanSamplesTest : public testing::TestWithParam<PlanRow> {};

TEST_P(PlanSamplesTest, Plans) {
    EXPECT_EQ(sampling::PlanSamples(GetParam().request), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanSamplesTest,
    testing::Values(
        // Kind 0: no beep, whatever the fields hold.
        PlanRow{"NoKind", {0, "1", "6", "10"}, kNoKind},
        PlanRow{"NoKindEmptyFields", {0, "", "", ""}, kNoKind},
        // Uniform advisories and their precedence.
        PlanRow{"LowEmpty", {1, "", "6", "10"}, kNoLow},
        PlanRow{"BothEmptyLowFirst", {1, "", "", "10"}, kNoLow},
        PlanRow{"LowEmptyCountZeroStillLow", {1, "", "6", "0"}, kNoLow},
        PlanRow{"HighEmpty", {1, "1", "", "10"}, kNoHigh},
        PlanRow{"HighEmptyBeforeNegativeLow", {1, "-5", "", "10"}, kNoHigh},
        PlanRow{"LowNegative", {1, "-1", "6", "10"}, kLowNegative},
        PlanRow{"LowNegativeBeforeTooClose", {1, "-1", "-1", "10"}, kLowNegative},
        PlanRow{"FiveSixTooClose", {1, "5", "6", "10"}, kTooClose},
        PlanRow{"NineThreeReversed", {1, "9", "3", "10"}, kTooClose},
        PlanRow{"EqualBounds", {1, "4", "4", "10"}, kTooClose},
        PlanRow{"HighNotNumberIsZero", {1, "1", "x", "10"}, kTooClose},
        PlanRow{
            "HugeHighAndNegativeHighNoOverflow", {1, "0", "-99999999999999999999", "1"}, kTooClose},
        PlanRow{"LowNearMaxNoOverflow",
                {1, "9223372036854775806", "9223372036854775807", "1"},
                kTooClose},
        // Accepted uniform requests.
        PlanRow{"FiveSevenPasses", {1, "5", "7", "10"}, Uniform(5, 7, 10)},
        PlanRow{"ZeroTwoPasses", {1, "0", "2", "3"}, Uniform(0, 2, 3)},
        PlanRow{"LowMinusHalfIsZero", {1, "-0.5", "2", "3"}, Uniform(0, 2, 3)},
        PlanRow{"LowTwoAndHalfIsTwo", {1, "2.5", "4", "3"}, Uniform(2, 4, 3)},
        PlanRow{"CountTruncates", {1, "1", "6", "2.9"}, Uniform(1, 6, 2)},
        PlanRow{"CountNegativeKept", {1, "1", "6", "-4"}, Uniform(1, 6, -4)},
        PlanRow{"CountEmptyIsZero", {1, "1", "6", ""}, Uniform(1, 6, 0)},
        PlanRow{
            "FullRangeSaturated", {1, "0", "99999999999999999999", "1"}, Uniform(0, INT64_MAX, 1)},
        // Gaussian: no advisory, low and high ignored.
        PlanRow{"GaussianIgnoresBounds", {2, "", "", "3"}, Gaussian(3)},
        PlanRow{"GaussianIgnoresReversedNegativeBounds", {2, "9", "-3", "3"}, Gaussian(3)},
        PlanRow{"GaussianCountTruncates", {2, "", "", "2.9"}, Gaussian(2)},
        PlanRow{"GaussianCountNegative", {2, "", "", "-4"}, Gaussian(-4)},
        PlanRow{"GaussianCountEmpty", {2, "", "", ""}, Gaussian(0)},
        // Any other kind: nothing.
        PlanRow{"KindSeven", {7, "1", "6", "10"}, std::monostate{}},
        PlanRow{"KindMinusOne", {-1, "1", "6", "10"}, std::monostate{}}),
    [](const testing::TestParamInfo<PlanRow>& row) { return std::string(row.param.name); });

} // namespace
