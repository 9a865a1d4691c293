#include "sampling/text_to_int.h"

#include <cstdint>
#include <limits>

namespace sampling {

// A text becomes a number as a decimal conversion to a double followed by truncation toward
// zero would make it. We compute the same result directly on the decimal digits instead of going through a
// double: a double rounds integers beyond 2^53, while the digits give the exact integer part.
// Truncation toward zero keeps just the integer part, so the fraction's digits never matter.
//
// The rules, left to right:
//  - leading blanks (space and tab) are skipped;
//  - one optional sign, '+' or '-';
//  - the integer digits; an optional point and fraction follow, and are dropped by truncation;
//  - conversion stops at the first other character: there is no exponent and no hex, so "1e9"
//    gives 1 and "1/2" gives 1;
//  - a text without integer digits ("", "-", ".", ".5", "abc") gives 0, and so does "-0.5";
//  - a value beyond the signed 64-bit range saturates at its end, INT64_MAX or INT64_MIN.
// One pass over the text, no allocation, no undefined behaviour for any input.
std::int64_t TextToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The magnitude's bound: 2^63 for a negative value (INT64_MIN), 2^63 - 1 for a positive one.
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t limit = negative ? kMax + 1 : kMax;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit; // saturated: no later digit can bring the value back in range
            break;
        }
        magnitude = magnitude * 10 + digit;
    }

    if (!negative) {
        return static_cast<std::int64_t>(magnitude);
    }
    if (magnitude == kMax + 1) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return -static_cast<std::int64_t>(magnitude);
}

} // namespace sampling
