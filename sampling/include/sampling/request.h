#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sampling {

// The form's state at the click of Calculate.
struct SampleRequest {
    std::int64_t kind = 0; // the main window's btn: 0 none, 1 uniform, 2 Gaussian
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

// Nothing (a kind other than 0, 1 and 2), an advisory, or a plan.
using PlanOutcome = std::variant<std::monostate, Advisory, SamplePlan>;

// Carriage return and line feed: ends every listed number, the last one included.
inline constexpr std::string_view kLineBreak = "\r\n";

} // namespace sampling
