/*
 * Checks how TextToInt reads a leading integer from text and returns it as a 64-bit value. The
 * table covers blanks, signs, fractions, characters that end the number and values at or past the
 * limits, with 0 expected where no digits can be read. A separate test feeds very long digit runs.
 */
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "sampling/text_to_int.h"

namespace {

constexpr std::int64_t kSaturatedHigh = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than kSaturatedHigh, so this value cannot be built as a positive
// std::int64_t and then negated.
constexpr std::int64_t kSaturatedLow = std::numeric_limits<std::int64_t>::min();

struct TextToIntRow {
    const char* name;
    std::string text;
    std::int64_t expected;
};

// PrintToString quotes and escapes the text, so the tab in "\t7" shows as \t in a failure message.
void PrintTo(const TextToIntRow& row, std::ostream* os) {
    *os << testing::PrintToString(row.text);
}

class TextToIntTest : public testing::TestWithParam<TextToIntRow> {};

TEST_P(TextToIntTest, Converts) {
    EXPECT_EQ(sampling::TextToInt(GetParam().text), GetParam().expected);
}

// 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so that row fails
// if the value passes through one. The row of leading zeros has more digits than the maximum's 19
// yet must give 42, so length alone cannot decide saturation.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntTest,
    testing::Values(TextToIntRow{"Empty", "", 0}, TextToIntRow{"LoneMinus", "-", 0},
                    TextToIntRow{"LonePoint", ".", 0}, TextToIntRow{"LeadingBlanks", "  12", 12},
                    TextToIntRow{"LeadingTab", "\t7", 7},
                    TextToIntRow{"NegativeHalfTruncatesToZero", "-0.5", 0},
                    TextToIntRow{"FractionTruncates", "2.9", 2},
                    TextToIntRow{"NegativeFractionTruncatesTowardZero", "-3.7", -3},
                    TextToIntRow{"NoExponent", "1e9", 1}, TextToIntRow{"StopsAtSlash", "1/2", 1},
                    TextToIntRow{"PointAndFractionOnly", ".9", 0},
                    TextToIntRow{"TrailingPoint", "5.", 5}, TextToIntRow{"NoHex", "0x1F", 0},
                    TextToIntRow{"Letters", "abc", 0}, TextToIntRow{"PlusSign", "+5", 5},
                    TextToIntRow{"BlankAfterSign", "- 5", 0},
                    TextToIntRow{"StopsAtBlank", "1 2", 1},
                    TextToIntRow{"BeyondDoublePrecision", "9007199254740993", 9007199254740993},
                    TextToIntRow{"Int64Max", "9223372036854775807", kSaturatedHigh},
                    TextToIntRow{"Int64Min", "-9223372036854775808", kSaturatedLow},
                    TextToIntRow{"JustAboveMaxSaturates", "9223372036854775808", kSaturatedHigh},
                    TextToIntRow{"JustBelowMinSaturates", "-9223372036854775809", kSaturatedLow},
                    TextToIntRow{"HugeSaturatesHigh", "99999999999999999999", kSaturatedHigh},
                    TextToIntRow{"HugeSaturatesLow", "-99999999999999999999", kSaturatedLow},
                    TextToIntRow{"LeadingZeros", "000000000000000000000000042", 42}),
    [](const testing::TestParamInfo<TextToIntRow>& row) { return std::string(row.param.name); });

TEST(TextToInt, LongDigitRunSaturatesQuickly) {
    // Parentheses select the count-and-character constructor; braces would prefer a list of
    // characters.
    EXPECT_EQ(sampling::TextToInt(std::string(1'000'000, '9')), kSaturatedHigh);
    EXPECT_EQ(sampling::TextToInt("-" + std::string(1'000'000, '9')), kSaturatedLow);
}

} // namespace
