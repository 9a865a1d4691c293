#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "portable_math.h"

namespace {

using sampling::detail::PortableExp;
using sampling::detail::PortableLog;

// Units in the last place between two finite doubles of the same sign.
std::uint64_t UlpDistance(double a, double b) {
    const auto x = std::bit_cast<std::int64_t>(a);
    const auto y = std::bit_cast<std::int64_t>(b);
    return x > y ? static_cast<std::uint64_t>(x - y) : static_cast<std::uint64_t>(y - x);
}

struct Sweep {
    std::string name;
    std::function<double(double)> portable;
    std::function<double(double)> reference;
    double from, to;
    bool logarithmic; // points spaced evenly in log(x) rather than in x
};

class PortableMath : public testing::TestWithParam<Sweep> {};

// 200,001 points across each range, each within 2 units in the last place of the C library's
// result (itself within 1 of the exact value).
TEST_P(PortableMath, AgreesWithTheCLibrary) {
    const Sweep& sweep = GetParam();
    constexpr int kPoints = 200'000;
    std::uint64_t worst = 0;
    double worstAt = sweep.from;
    for (int i = 0; i <= kPoints; ++i) {
        const double t = static_cast<double>(i) / kPoints;
        const double x = sweep.logarithmic
                             ? std::exp(std::log(sweep.from) * (1 - t) + std::log(sweep.to) * t)
                             : sweep.from + (sweep.to - sweep.from) * t;
        const double portable = sweep.portable(x);
        const double reference = sweep.reference(x);
        if (reference == 0.0) {
            EXPECT_EQ(portable, 0.0) << x;
            continue;
        }
        const std::uint64_t distance = UlpDistance(portable, reference);
        if (distance > worst) {
            worst = distance;
            worstAt = x;
        }
    }
    EXPECT_LE(worst, 2u) << "at " << std::hexfloat << worstAt;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PortableMath,
    testing::Values(
        // The wedge's density test: exponents from -r^2 / 2 to 0.
        Sweep{"ExpOfTheWedges", PortableExp, [](double x) { return std::exp(x); }, -7.0, 0.0,
              false},
        Sweep{"ExpAcrossItsDomain", PortableExp, [](double x) { return std::exp(x); }, -700.0,
              700.0, false},
        // The tail's uniforms: the 2^-53 grid up to 1.
        Sweep{"LogOfTheUnitInterval", PortableLog, [](double x) { return std::log(x); }, 0x1p-53,
              1.0, true},
        Sweep{"LogAroundOne", PortableLog, [](double x) { return std::log(x); }, 0.5, 2.0, false},
        Sweep{"LogAcrossItsDomain", PortableLog, [](double x) { return std::log(x); }, 0x1p-1000,
              0x1p1000, true}),
    [](const testing::TestParamInfo<Sweep>& row) { return row.param.name; });

TEST(PortableMathExact, KnownValues) {
    EXPECT_EQ(PortableExp(0.0), 1.0);
    EXPECT_EQ(PortableLog(1.0), 0.0);
    EXPECT_EQ(PortableLog(0.5), -std::log(2.0));
    // On the 2^-53 grid's first point the tail's logarithm is -53 ln 2.
    EXPECT_NEAR(PortableLog(0x1p-53), -53 * std::log(2.0), 1e-14);
}

} // namespace
