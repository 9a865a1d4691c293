#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sampling {

// The distribution kind, as the main window's btn holds it, the request carries it and the
// command line chooses it. None is held only until the form's first activation; any value
// other than these three draws nothing.
enum class DistributionKind : std::int64_t { None = 0, Uniform = 1, Gaussian = 2 };

// The form's state at the click of Calculate.
struct SampleRequest {
    DistributionKind kind = DistributionKind::None;
    std::string lowText, highText, countText;

    bool operator==(const SampleRequest&) const = default;
};

// One sentence for the user, shown in a modal message box after the beep when beep is true.
struct Advisory {
    std::string message;
    bool beep = true;

    bool operator==(const Advisory&) const = default;
};

enum class SampleKind { Uniform, Gaussian };

// What to draw: count lines of the kind; low and high are the uniform kind's inclusive bounds.
struct SamplePlan {
    SampleKind kind = SampleKind::Uniform;
    std::int64_t low = 0, high = 0, count = 0;

    bool operator==(const SamplePlan&) const = default;
};

// Nothing (a kind other than the three), an advisory, or a plan.
using PlanOutcome = std::variant<std::monostate, Advisory, SamplePlan>;

// Carriage return and line feed: ends every listed number, the last one included.
inline constexpr std::string_view kLineBreak = "\r\n";

} // namespace sampling
