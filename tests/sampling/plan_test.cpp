/*
 * Checks, row by row, how PlanSamples turns a distribution kind and three text fields into an
 * advisory, a sample plan or std::monostate. Each row pairs a request with its full expected
 * outcome, and one parameterized test compares the two with ==. Rows that break several rules at
 * once pin which advisory wins: missing low, then missing high, then negative low, then too small
 * a gap. The printing overloads turn request and outcome into readable text when a row fails.
 */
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
    // std::get_if gives null when the variant holds another alternative, so std::monostate falls
    // through to the last branch.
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
using Kind = sampling::DistributionKind;
using sampling::PlanOutcome;
using sampling::SampleKind;
using sampling::SamplePlan;
using sampling::SampleRequest;

const Advisory kNoKind{"Please select the type of distribution to randomly sample.", false};
const Advisory kNoLow{"Enter lowest random number allowed.", true};
const Advisory kNoHigh{"Enter highest random number allowed.", true};
const Advisory kLowNegative{"Low value cannot be less than 0.", true};
// The three escaped bytes are the UTF-8 form of the ≥ sign. The space after \xA5 must stay: a hex
// escape takes every hex digit that follows, so the 2 would become part of it.
const Advisory kTooClose{"High value must be higher than low value by \xE2\x89\xA5 2.", true};

SamplePlan Uniform(std::int64_t low, std::int64_t high, std::int64_t count) {
    return SamplePlan{SampleKind::Uniform, low, high, count};
}

SamplePlan Gaussian(std::int64_t count) {
    // A Gaussian plan is expected with both bounds at 0, even for the row whose texts are "9" and
    // "-3".
    return SamplePlan{SampleKind::Gaussian, 0, 0, count};
}

struct PlanRow {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    SampleRequest request;
    PlanOutcome expected;
};

// Shows the kind as a number, which also works for 7 and -1, and quotes the texts so that an empty
// one is visible.
void PrintTo(const PlanRow& row, std::ostream* os) {
    *os << '{' << static_cast<std::int64_t>(row.request.kind) << ", \"" << row.request.lowText
        << "\", \"" << row.request.highText << "\", \"" << row.request.countText << "\"}";
}

class PlanSamplesTest : public testing::TestWithParam<PlanRow> {};

TEST_P(PlanSamplesTest, Plans) {
    EXPECT_EQ(sampling::PlanSamples(GetParam().request), GetParam().expected);
}

// The bounds are judged after conversion: "-0.5" becomes 0 and passes as a low value, while "x"
// becomes 0 and leaves the high value below a low of 1. Near the limits the gap must be found
// without overflow: for a low of 9223372036854775806, low + 2 does not fit in 64 bits, and for a
// high saturated at INT64_MIN, high - 2 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanSamplesTest,
    testing::Values(
        // Kind 0: no beep, whatever the fields hold.
        PlanRow{"NoKind", {Kind::None, "1", "6", "10"}, kNoKind},
        PlanRow{"NoKindEmptyFields", {Kind::None, "", "", ""}, kNoKind},
        // Uniform advisories and their precedence.
        PlanRow{"LowEmpty", {Kind::Uniform, "", "6", "10"}, kNoLow},
        PlanRow{"BothEmptyLowFirst", {Kind::Uniform, "", "", "10"}, kNoLow},
        PlanRow{"LowEmptyCountZeroStillLow", {Kind::Uniform, "", "6", "0"}, kNoLow},
        PlanRow{"HighEmpty", {Kind::Uniform, "1", "", "10"}, kNoHigh},
        PlanRow{"HighEmptyBeforeNegativeLow", {Kind::Uniform, "-5", "", "10"}, kNoHigh},
        PlanRow{"LowNegative", {Kind::Uniform, "-1", "6", "10"}, kLowNegative},
        PlanRow{"LowNegativeBeforeTooClose", {Kind::Uniform, "-1", "-1", "10"}, kLowNegative},
        PlanRow{"FiveSixTooClose", {Kind::Uniform, "5", "6", "10"}, kTooClose},
        PlanRow{"NineThreeReversed", {Kind::Uniform, "9", "3", "10"}, kTooClose},
        PlanRow{"EqualBounds", {Kind::Uniform, "4", "4", "10"}, kTooClose},
        PlanRow{"HighNotNumberIsZero", {Kind::Uniform, "1", "x", "10"}, kTooClose},
        PlanRow{"HugeHighAndNegativeHighNoOverflow",
                {Kind::Uniform, "0", "-99999999999999999999", "1"},
                kTooClose},
        PlanRow{"LowNearMaxNoOverflow",
                {Kind::Uniform, "9223372036854775806", "9223372036854775807", "1"},
                kTooClose},
        // Accepted uniform requests.
        PlanRow{"FiveSevenPasses", {Kind::Uniform, "5", "7", "10"}, Uniform(5, 7, 10)},
        PlanRow{"ZeroTwoPasses", {Kind::Uniform, "0", "2", "3"}, Uniform(0, 2, 3)},
        PlanRow{"LowMinusHalfIsZero", {Kind::Uniform, "-0.5", "2", "3"}, Uniform(0, 2, 3)},
        PlanRow{"LowTwoAndHalfIsTwo", {Kind::Uniform, "2.5", "4", "3"}, Uniform(2, 4, 3)},
        PlanRow{"CountTruncates", {Kind::Uniform, "1", "6", "2.9"}, Uniform(1, 6, 2)},
        PlanRow{"CountNegativeKept", {Kind::Uniform, "1", "6", "-4"}, Uniform(1, 6, -4)},
        PlanRow{"CountEmptyIsZero", {Kind::Uniform, "1", "6", ""}, Uniform(1, 6, 0)},
        PlanRow{"FullRangeSaturated",
                {Kind::Uniform, "0", "99999999999999999999", "1"},
                Uniform(0, INT64_MAX, 1)},
        // Gaussian: no advisory, low and high ignored.
        PlanRow{"GaussianIgnoresBounds", {Kind::Gaussian, "", "", "3"}, Gaussian(3)},
        PlanRow{
            "GaussianIgnoresReversedNegativeBounds", {Kind::Gaussian, "9", "-3", "3"}, Gaussian(3)},
        PlanRow{"GaussianCountTruncates", {Kind::Gaussian, "", "", "2.9"}, Gaussian(2)},
        PlanRow{"GaussianCountNegative", {Kind::Gaussian, "", "", "-4"}, Gaussian(-4)},
        PlanRow{"GaussianCountEmpty", {Kind::Gaussian, "", "", ""}, Gaussian(0)},
        // Any other kind: nothing.
        PlanRow{"KindSeven", {Kind{7}, "1", "6", "10"}, std::monostate{}},
        PlanRow{"KindMinusOne", {Kind{-1}, "1", "6", "10"}, std::monostate{}}),
    [](const testing::TestParamInfo<PlanRow>& row) { return std::string(row.param.name); });

} // namespace
