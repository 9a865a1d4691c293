#include "sampling/plan.h"

#include <cstdint>

#include "sampling/text_to_int.h"

namespace sampling {

namespace {

// The five advisories, word for word. "≥" is written as its UTF-8 bytes so the text
// does not depend on the compiler's source or execution character set.
constexpr const char* kNoKind = "Please select the type of distribution to randomly sample.";
constexpr const char* kNoLow = "Enter lowest random number allowed.";
constexpr const char* kNoHigh = "Enter highest random number allowed.";
constexpr const char* kLowNegative = "Low value cannot be less than 0.";
constexpr const char* kTooClose = "High value must be higher than low value by \xE2\x89\xA5 2.";

// high - low < 2, for any two signed 64-bit values, without overflow: when high >= low their
// difference fits an unsigned 64-bit integer exactly; a high below low always fails.
bool TooClose(std::int64_t low, std::int64_t high) {
    return high < low || static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) < 2;
}

} // namespace

// In this order, stopping at the first outcome:
//  None: the only advisory without a beep;
//  Uniform: low text empty, high text empty (emptiness is the only test of the texts); then both
//          are converted before either is tested; low < 0; high - low < 2; the count is converted
//          last and never tested (zero or less just draws nothing);
//  Gaussian: the Gaussian plan from the count alone, never an advisory;
//  any other kind: nothing.
PlanOutcome PlanSamples(const SampleRequest& request) {
    switch (request.kind) {
    case DistributionKind::None:
        return Advisory{kNoKind, false};
    case DistributionKind::Uniform: {
        if (request.lowText.empty()) {
            return Advisory{kNoLow, true};
        }
        if (request.highText.empty()) {
            return Advisory{kNoHigh, true};
        }
        const std::int64_t low = TextToInt(request.lowText);
        const std::int64_t high = TextToInt(request.highText);
        if (low < 0) {
            return Advisory{kLowNegative, true};
        }
        if (TooClose(low, high)) {
            return Advisory{kTooClose, true};
        }
        return SamplePlan{SampleKind::Uniform, low, high, TextToInt(request.countText)};
    }
    case DistributionKind::Gaussian:
        return SamplePlan{SampleKind::Gaussian, 0, 0, TextToInt(request.countText)};
    default:
        return std::monostate{};
    }
}

} // namespace sampling
