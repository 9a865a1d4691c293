#include "portable_math.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace sampling::detail {

// A seeded run must draw the same numbers on every platform, and the Gaussian draw's rare paths
// need exp and log, which the C libraries compute differently in their last bits. These are
// built from IEEE-754 additions, multiplications and divisions alone (each exactly rounded
// everywhere; the library is compiled without contraction into fused multiply-adds), from
// floor, which is exact, and from bit manipulation.

namespace {

// ln 2 in two parts: kLn2High has its low 20 bits zero, so k * kLn2High is exact for every
// exponent k a double has; kLn2Low carries the rest.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep0;

// 2^k for a k within the normal exponents.
double PowerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

// The Taylor coefficients 1/n!, n = 0..13, rounded by the compiler (constant evaluation is
// exactly rounded IEEE arithmetic, the same on every host).
constexpr int kExpTerms = 14;

constexpr double ExpCoefficient(int n) {
    double factorial = 1.0;
    for (int i = 2; i <= n; ++i) {
        factorial *= i;
    }
    return 1.0 / factorial;
}

// 2 / (2n + 1), n = 1..11: the series of log((1 + s) / (1 - s)) = 2s + 2s^3/3 + 2s^5/5 + ...
constexpr int kLogTerms = 11;

constexpr double LogCoefficient(int n) {
    return 2.0 / (2 * n + 1);
}

} // namespace

// x = k ln 2 + r with |r| <= ln 2 / 2, so e^x = 2^k e^r. e^r by its Taylor series to r^13
// (the remainder is below 4e-18 of the result), evaluated by Horner's rule.
double PortableExp(double x) {
    assert(x >= -700.0 && x <= 700.0);
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    double sum = ExpCoefficient(kExpTerms - 1);
    for (int n = kExpTerms - 2; n >= 0; --n) {
        sum = sum * r + ExpCoefficient(n);
    }
    return sum * PowerOfTwo(static_cast<int>(k));
}

// x = 2^k m with sqrt(1/2) <= m < sqrt(2), so log x = k ln 2 + log m. With f = m - 1 (exact)
// and s = f / (2 + f), log m = 2s + s R(s^2), R being the series above past its first term;
// since 2s = f - s f, log m = f - s (f - R): the large term f is exact and the rounding falls on
// the small correction. |s| < 0.172, so eleven terms leave a remainder below 1e-18 of log m.
double PortableLog(double x) {
    assert(x > 0.0 && std::isnormal(x));
    const auto bits = std::bit_cast<std::uint64_t>(x);
    int k = static_cast<int>(bits >> 52) - 1023;
    double m = std::bit_cast<double>((bits & ((std::uint64_t{1} << 52) - 1)) |
                                     (std::uint64_t{1023} << 52)); // 1 <= m < 2
    if (m > 0x1.6a09e667f3bcdp0) { // above sqrt(2): halve m (exact), count one more 2
        m *= 0.5;
        ++k;
    }
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    double series = LogCoefficient(kLogTerms);
    for (int n = kLogTerms - 1; n >= 1; --n) {
        series = series * z + LogCoefficient(n);
    }
    const double r = z * series;
    const double logM = f - s * (f - r);
    const double kd = k;
    return kd * kLn2High + (logM + kd * kLn2Low);
}

} // namespace sampling::detail
