/*
 * Checks the text that numbers are turned into, for Gaussian values and for integers. Tables of
 * rows fix the exact text for chosen cases such as ties, carries, signs of zero and the limits of
 * the types. A long random sweep then compares FormatGaussian with ReferenceFormat, a simple
 * second implementation on top of std::to_chars. The append functions start from a string that
 * already holds text, which must survive.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "sampling/format.h"
#include "sampling/random_source.h"

namespace {

struct FormatRow {
    const char* name;
    double value;
    std::string expected;
};

void PrintTo(const FormatRow& row, std::ostream* os) {
    char buffer[32]; // the shortest text that reads back as the same double
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, row.value).ptr;
    // std::to_chars writes no terminating null, so the length has to come from the end pointer.
    os->write(buffer, end - buffer);
}

class FormatGaussianTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatGaussianTest, Formats) {
    EXPECT_EQ(sampling::FormatGaussian(GetParam().value), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, FormatGaussianTest,
    testing::Values(
        FormatRow{"Positive", 1.2345678, "+1.234568"},
        FormatRow{"Negative", -1.2345678, "-1.234568"},
        FormatRow{"HalfNoLeadingZero", 0.5, "+.500000"},
        FormatRow{"NegativeQuarterNoLeadingZero", -0.25, "-.250000"},
        FormatRow{"WholeNumberKeepsZeros", 2.0, "+2.000000"},
        FormatRow{"TwoIntegerDigits", -12.3456789, "-12.345679"},
        FormatRow{"RoundingCarriesIntoIntegerPart", 0.9999996, "+1.000000"},
        // 0.0078125 = 2^-7 is exactly halfway between .007812 and .007813: ties go to even.
        FormatRow{"ExactTieToEven", 0.0078125, "+.007812"},
        // The double nearest 9.9999995 is 9.99999949999999948...: just below the halfway point.
        FormatRow{"JustBelowHalfwayStaysBelow", 9.9999995, "+9.999999"},
        FormatRow{"CarryToTwoDigits", 9.9999996, "+10.000000"},
        FormatRow{"CarryToThreeDigits", -99.9999996, "-100.000000"},
        FormatRow{"TinyNegativeIsPlusZero", -4e-7, "+.000000"},
        FormatRow{"TinyPositive", 4e-7, "+.000000"}, FormatRow{"SmallestShown", 6e-7, "+.000001"},
        FormatRow{"SmallestShownNegative", -6e-7, "-.000001"}, FormatRow{"Zero", 0.0, "+.000000"},
        FormatRow{"NegativeZero", -0.0, "+.000000"}, FormatRow{"TwelveAndHalf", 12.5, "+12.500000"},
        FormatRow{"ThreeIntegerDigitsInFull", 123.4, "+123.400000"},
        FormatRow{"Large", -1e20, "-100000000000000000000.000000"},
        FormatRow{"PlusInfinity", kInf, "+inf"}, FormatRow{"MinusInfinity", -kInf, "-inf"},
        FormatRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    [](const testing::TestParamInfo<FormatRow>& row) { return std::string(row.param.name); });

TEST(FormatGaussian, LargestDoubleIsWrittenInFull) {
    const std::string text = sampling::FormatGaussian(std::numeric_limits<double>::max());
    // A sign, 309 integer digits, then the point with six decimals: 317 characters.
    EXPECT_EQ(text.size(), 1u + 309u + 7u);
    EXPECT_EQ(text.substr(0, 6), "+17976");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

// The pattern's rules on top of std::to_chars (exact), as a reference for every magnitude.
std::string ReferenceFormat(double value) {
    // Room for the longest result: 309 integer digits, the point and six decimals are 316
    // characters. VALUE must be finite; the sign and spelling rules below are not meant for
    // infinities or NaN.
    char buffer[400];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 6)
            .ptr;
    std::string digits(buffer, static_cast<std::size_t>(end - buffer));
    // Turns 0.500000 into .500000. The point is part of the match, so 10.000000 keeps its zero.
    if (digits.rfind("0.", 0) == 0) {
        digits.erase(0, 1);
    }
    // The sign is decided after rounding: -4e-7 has become .000000 by now and gets a plus.
    // Negative zero gets one too, because it is not less than 0.
    return (value < 0 && digits != ".000000" ? "-" : "+") + digits;
}

TEST(FormatGaussian, AgreesWithToCharsAcrossMagnitudes) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    sampling::RandomSource source(99);
    for (int i = 0; i < 100'000; ++i) {
        // A random mantissa with a binary exponent from -40 to 50 and a random sign.
        const std::uint64_t word = source.NextWord();
        // The exponent field of a double is stored with 1023 added, so 983 stands for 2^-40 and
        // 1073 for 2^50. Neither end reaches the field values of subnormals, infinities or NaN.
        const std::uint64_t exponent =
            static_cast<std::uint64_t>(source.InRange(1023 - 40, 1023 + 50));
        // The mask keeps the sign bit and the 52 mantissa bits and clears the 11 exponent bits,
        // which the shifted exponent then fills.
        const auto value =
            std::bit_cast<double>((word & 0x800F'FFFF'FFFF'FFFFu) | (exponent << 52));
        ASSERT_EQ(sampling::FormatGaussian(value), ReferenceFormat(value)) << value;
        // Near a tie: an odd number of half-millionths, and its neighbours.
        const auto halves = static_cast<double>(2 * source.InRange(0, 50'000'000) + 1);
        // Dividing the odd count by two million gives 0.0000005, 0.0000015 and so on up to
        // 50.0000005. Most of these have no exact double, so the nearest one falls just above or
        // below the tie and must round accordingly.
        const double nearTie = halves / 2e6;
        // The second argument of nextafter only sets the direction: 0.0 steps down, and 1e9, far
        // above every value here, steps up.
        for (double probe :
             {nearTie, std::nextafter(nearTie, 0.0), std::nextafter(nearTie, 1e9), -nearTie}) {
            ASSERT_EQ(sampling::FormatGaussian(probe), ReferenceFormat(probe)) << probe;
        }
    }
    // Includes the smallest subnormal and the smallest normal double, both far too small to show a
    // digit in six decimals.
    for (double edge : {0x1p43, std::nextafter(0x1p43, 0.0), -0x1p43, 5e-7, 4.9999999999999998e-7,
                        std::numeric_limits<double>::denorm_min(), 0x1p-1022}) {
        EXPECT_EQ(sampling::FormatGaussian(edge), ReferenceFormat(edge)) << edge;
    }
}

TEST(AppendGaussian, AppendsToExistingText) {
    std::string out = "x";
    sampling::AppendGaussian(out, 0.5);
    EXPECT_EQ(out, "x+.500000");
}

struct IntegerRow {
    const char* name;
    std::int64_t value;
    std::string expected;
};

void PrintTo(const IntegerRow& row, std::ostream* os) {
    *os << row.value;
}

class AppendIntegerTest : public testing::TestWithParam<IntegerRow> {};

TEST_P(AppendIntegerTest, Appends) {
    // The leading x shows that the number is added behind existing text and does not replace it.
    std::string out = "x";
    sampling::AppendInteger(out, GetParam().value);
    EXPECT_EQ(out, "x" + GetParam().expected);
}

// Min has a magnitude one larger than Max, so it cannot be formatted by negating it as a signed
// 64-bit value.
INSTANTIATE_TEST_SUITE_P(Table, AppendIntegerTest,
                         testing::Values(IntegerRow{"Zero", 0, "0"}, IntegerRow{"Six", 6, "6"},
                                         IntegerRow{"NoGrouping", 1234567, "1234567"},
                                         IntegerRow{"Negative", -42, "-42"},
                                         IntegerRow{"Max", std::numeric_limits<std::int64_t>::max(),
                                                    "9223372036854775807"},
                                         IntegerRow{"Min", std::numeric_limits<std::int64_t>::min(),
                                                    "-9223372036854775808"}),
                         [](const testing::TestParamInfo<IntegerRow>& row) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(row.param.name);
                         });

} // namespace
