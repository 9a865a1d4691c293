#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sampling/random_source.h"
#include "wide_range_residues.h"

namespace {

using sampling::RandomSource;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Every statistical test below rejects at the significance level p = 1e-6. The seeds are fixed,
// so each result is reproducible; the level only says how strict the thresholds are.
constexpr double kLevel = 1e-6;

// The z with P(Z > z) = p for a standard normal Z, by bisection on erfc.
double NormalUpperQuantile(double p) {
    double low = 0.0;
    double high = 40.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (0.5 * std::erfc(mid / std::sqrt(2.0)) > p ? low : high) = mid;
    }
    return low;
}

// The chi-square critical value with df degrees of freedom at upper-tail p (Wilson-Hilferty).
double ChiSquareCritical(double df, double p) {
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - a + NormalUpperQuantile(p) * std::sqrt(a), 3.0);
}

// The x with P(K > x) = p for Kolmogorov's limiting distribution,
// P(K > x) = 2 sum_{k>=1} (-1)^(k-1) exp(-2 k^2 x^2), by bisection.
double KolmogorovCritical(double p) {
    const auto tail = [](double x) {
        double sum = 0.0;
        for (int k = 1; k <= 100; ++k) {
            sum += (k % 2 == 1 ? 2.0 : -2.0) * std::exp(-2.0 * k * k * x * x);
        }
        return sum;
    };
    double low = 0.2;
    double high = 10.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (tail(mid) > p ? low : high) = mid;
    }
    return low;
}

// Binomial z-test, two-sided at kLevel: count successes of n trials against probability p0.
void ExpectBinomial(std::int64_t successes, std::int64_t n, double p0) {
    const double expected = static_cast<double>(n) * p0;
    const double z = (static_cast<double>(successes) - expected) / std::sqrt(expected * (1.0 - p0));
    EXPECT_LT(std::fabs(z), NormalUpperQuantile(kLevel / 2))
        << successes << " of " << n << ", expected " << expected;
}

template <std::size_t N>
double ChiSquare(const std::array<std::int64_t, N>& counts, std::int64_t n) {
    const double expected = static_cast<double>(n) / static_cast<double>(N);
    double sum = 0.0;
    for (const std::int64_t count : counts) {
        const double d = static_cast<double>(count) - expected;
        sum += d * d / expected;
    }
    return sum;
}

double NormalCdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

TEST(StatisticsHelpers, KnownCriticalValues) {
    EXPECT_NEAR(NormalUpperQuantile(0.025), 1.959964, 1e-5);
    EXPECT_NEAR(NormalUpperQuantile(1e-6), 4.753424, 1e-5);
    EXPECT_NEAR(ChiSquareCritical(5, 0.05), 11.0705, 0.05);
    EXPECT_NEAR(KolmogorovCritical(0.05), 1.3581, 1e-3);
}

// Golden values: an accidental change of engine, seeding or algorithm changes them.
TEST(RandomSource, KnownAnswers) {
    RandomSource source(42);
    std::vector<std::uint64_t> words;
    for (int i = 0; i < 2; ++i) {
        words.push_back(source.NextWord());
    }
    std::vector<std::int64_t> dice;
    for (int i = 0; i < 8; ++i) {
        dice.push_back(source.InRange(1, 6));
    }
    std::vector<std::int64_t> wide;
    for (int i = 0; i < 2; ++i) {
        wide.push_back(source.InRange(kInt64Min, kInt64Max));
    }
    const std::int64_t big = source.InRange(0, 3 * (std::int64_t{1} << 30) - 1);
    std::vector<double> normals;
    for (int i = 0; i < 4; ++i) {
        normals.push_back(source.Gaussian());
    }

    EXPECT_EQ(words, (std::vector<std::uint64_t>{2915081201720324186u, 13533757442135995717u}));
    EXPECT_EQ(dice, (std::vector<std::int64_t>{5, 5, 3, 4, 3, 4, 6, 1}));
    EXPECT_EQ(wide, (std::vector<std::int64_t>{367263460680296147, -8139323681680912635}));
    EXPECT_EQ(big, 219463727);
    // The ziggurat's tables come through exp, log and erfc: allow for last-bit differences
    // between C libraries (glibc, mingw-w64's), nothing more.
    const std::vector<double> expected{0.53430103991348588, -0.58735387432365738,
                                       -0.036139814730946906, -1.6952900712583858};
    ASSERT_EQ(normals.size(), expected.size());
    for (std::size_t i = 0; i < normals.size(); ++i) {
        EXPECT_NEAR(normals[i], expected[i], 1e-13) << i;
    }
}

// A draw whose first words the bounded method must reject: seeds found once, for ranges where
// rejection is common. The words before the last one have a low product half below 2^64 mod
// size and are drawn again; the last one's is not. The value is the last word's, and the source
// stands after exactly that many words.
struct ForcedRejection {
    std::string name;
    std::int64_t low;
    std::int64_t high;
    std::uint64_t threshold; // 2^64 mod (high - low + 1)
    std::uint64_t seed;
    int wordsTaken;
    std::int64_t value;
};

void PrintTo(const ForcedRejection& row, std::ostream* os) {
    *os << row.name;
}

class InRangeRejection : public testing::TestWithParam<ForcedRejection> {};

TEST_P(InRangeRejection, TakesTheFirstWordAtOrAboveTheThreshold) {
    const ForcedRejection& row = GetParam();
    const std::uint64_t size =
        static_cast<std::uint64_t>(row.high) - static_cast<std::uint64_t>(row.low) + 1;
    RandomSource twin(row.seed);
    for (int i = 1; i <= row.wordsTaken; ++i) {
        const std::uint64_t lowHalf = twin.NextWord() * size; // the product mod 2^64
        if (i < row.wordsTaken) {
            ASSERT_LT(lowHalf, row.threshold) << "word " << i << " is no longer rejected";
        } else {
            ASSERT_GE(lowHalf, row.threshold) << "word " << i << " is no longer kept";
        }
    }

    RandomSource source(row.seed);
    EXPECT_EQ(source.InRange(row.low, row.high), row.value);
    EXPECT_EQ(source.NextWord(), twin.NextWord());
}

constexpr std::int64_t kThreeTimesTwoToThe61 = std::int64_t{3} << 61;

INSTANTIATE_TEST_SUITE_P(
    Table, InRangeRejection,
    testing::Values(
        // 3 * 2^61 values: 2^64 mod size is 2^62, and a word x gives the low half
        // (3x mod 8) * 2^61, below it for x mod 8 in {0, 3}. The first word here has x mod 8 = 6:
        // its low half, 2^62, is below the size (so the threshold is worked out) but not below
        // the threshold, and it is kept.
        ForcedRejection{"LowHalfAtTheThresholdIsKept", 0, kThreeTimesTwoToThe61 - 1,
                        std::uint64_t{1} << 62, 9, 1, 1566079120154110631},
        ForcedRejection{"OneWordRejected", 0, kThreeTimesTwoToThe61 - 1, std::uint64_t{1} << 62, 3,
                        2, 1858832819032411411},
        ForcedRejection{"TwoWordsRejected", 0, kThreeTimesTwoToThe61 - 1, std::uint64_t{1} << 62,
                        10, 3, 1708386713663255229},
        // 2^63 + 1 values, negative ones: 2^64 mod size is 2^63 - 1, which rejects about half of
        // all words.
        ForcedRejection{"SignedRangeOneWordRejected", kInt64Min, 0, (std::uint64_t{1} << 63) - 1, 2,
                        2, -1217335512572972929}),
    [](const testing::TestParamInfo<ForcedRejection>& row) { return row.param.name; });

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(2024);
    RandomSource b(2024);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.InRange(0, 1000), b.InRange(0, 1000));
        ASSERT_EQ(a.Gaussian(), b.Gaussian());
    }
}

TEST(RandomSource, EntropySeededSourcesDiffer) {
    RandomSource a = RandomSource::FromEntropy();
    RandomSource b = RandomSource::FromEntropy();
    EXPECT_NE(a.NextWord(), b.NextWord());
}

TEST(RandomSource, SharedIsOneInstance) {
    EXPECT_EQ(&RandomSource::Shared(), &RandomSource::Shared());
    const std::int64_t value = RandomSource::Shared().InRange(1, 6);
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 6);
}

TEST(RandomSource, EdgesOfTheRange) {
    RandomSource source(3);
    EXPECT_EQ(source.InRange(17, 17), 17);
    EXPECT_EQ(source.InRange(kInt64Min, kInt64Min), kInt64Min);
    EXPECT_EQ(source.InRange(kInt64Max, kInt64Max), kInt64Max);
    std::set<std::int64_t> top;
    std::set<std::int64_t> bottom;
    for (int i = 0; i < 200; ++i) {
        top.insert(source.InRange(kInt64Max - 2, kInt64Max));
        bottom.insert(source.InRange(kInt64Min, kInt64Min + 2));
    }
    EXPECT_EQ(top, (std::set<std::int64_t>{kInt64Max - 2, kInt64Max - 1, kInt64Max}));
    EXPECT_EQ(bottom, (std::set<std::int64_t>{kInt64Min, kInt64Min + 1, kInt64Min + 2}));
}

TEST(RandomSourceStatistics, DieIsUniform) {
    RandomSource source(1001);
    constexpr std::int64_t n = 600'000;
    std::array<std::int64_t, 6> counts{};
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t value = source.InRange(1, 6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        ++counts[static_cast<std::size_t>(value - 1)];
    }
    EXPECT_LT(ChiSquare(counts, n), ChiSquareCritical(5, kLevel));
}

// A range of 3 * 2^30 values: reducing 32-bit words modulo its size would put half of the draws
// below 2^30 instead of a third.
TEST(RandomSourceStatistics, NoModuloBias) {
    RandomSource source(1002);
    constexpr std::int64_t third = std::int64_t{1} << 30;
    constexpr std::int64_t n = 300'000;
    std::int64_t below = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t value = source.InRange(0, 3 * third - 1);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3 * third);
        below += value < third ? 1 : 0;
    }
    ExpectBinomial(below, n, 1.0 / 3.0);
}

// A range of 3 * 2^61 values, where a draw that kept every word would be far from uniform
// (wide_range_residues.h).
TEST(RandomSourceStatistics, WideRangeResiduesAreEven) {
    RandomSource source(1006);
    wide_range_residues::ResidueCounts residues;
    for (std::int64_t i = 0; i < wide_range_residues::kWideRangeDraws; ++i) {
        const std::int64_t value = source.InRange(0, wide_range_residues::kWideRangeHigh);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, wide_range_residues::kWideRangeHigh);
        residues.Add(value);
    }
    EXPECT_LT(residues.ChiSquare(), wide_range_residues::kWideRangeChiSquareLimit)
        << residues.Describe();
}

TEST(RandomSourceStatistics, FullWidthRangeIsBalanced) {
    RandomSource source(1003);
    constexpr std::int64_t n = 200'000;
    std::int64_t negative = 0;
    std::array<std::int64_t, 16> topBits{};
    std::array<std::int64_t, 16> lowBits{};
    for (std::int64_t i = 0; i < n; ++i) {
        const auto value = static_cast<std::uint64_t>(source.InRange(kInt64Min, kInt64Max));
        negative += (value >> 63) != 0 ? 1 : 0;
        ++topBits[value >> 60];
        ++lowBits[value & 15];
    }
    ExpectBinomial(negative, n, 0.5);
    EXPECT_LT(ChiSquare(topBits, n), ChiSquareCritical(15, kLevel));
    EXPECT_LT(ChiSquare(lowBits, n), ChiSquareCritical(15, kLevel));
}

TEST(RandomSourceStatistics, GaussianFitsTheNormalDistribution) {
    RandomSource source(1004);
    constexpr std::size_t n = 99'999;
    std::vector<double> draws(n);
    for (double& draw : draws) {
        draw = source.Gaussian();
    }

    // Successive draws are uncorrelated: r * sqrt(n) is about standard normal.
    double sumProducts = 0.0;
    double sumSquares = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        sumProducts += draws[i] * draws[i + 1];
        sumSquares += draws[i] * draws[i];
    }
    const double lagOne = sumProducts / sumSquares;
    EXPECT_LT(std::fabs(lagOne) * std::sqrt(static_cast<double>(n)),
              NormalUpperQuantile(kLevel / 2));

    // Kolmogorov-Smirnov against the standard normal CDF, with Stephens' finite-n correction.
    std::sort(draws.begin(), draws.end());
    double d = 0.0;
    const auto count = static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double cdf = NormalCdf(draws[i]);
        d = std::max(
            {d, static_cast<double>(i + 1) / count - cdf, cdf - static_cast<double>(i) / count});
    }
    const double root = std::sqrt(count);
    EXPECT_LT(d * (root + 0.12 + 0.11 / root), KolmogorovCritical(kLevel)) << "D = " << d;
}

// One million deviates: the share beyond three standard deviations (0.0027), the share in the
// ziggurat's tail beyond r = 3.6541528853610088 (where a separate algorithm runs), and a
// chi-square over 100 bins of equal probability.
TEST(RandomSourceStatistics, GaussianTailsAndBins) {
    RandomSource source(1005);
    constexpr std::int64_t n = 1'000'000;
    constexpr double zigguratEdge = 3.6541528853610088;
    std::int64_t beyondThree = 0;
    std::int64_t beyondEdge = 0;
    std::array<std::int64_t, 100> bins{};
    for (std::int64_t i = 0; i < n; ++i) {
        const double draw = source.Gaussian();
        beyondThree += std::fabs(draw) > 3.0 ? 1 : 0;
        beyondEdge += std::fabs(draw) > zigguratEdge ? 1 : 0;
        const auto bin = static_cast<std::size_t>(NormalCdf(draw) * 100.0);
        ++bins[std::min<std::size_t>(bin, 99)];
    }
    ExpectBinomial(beyondThree, n, std::erfc(3.0 / std::sqrt(2.0)));
    ExpectBinomial(beyondEdge, n, std::erfc(zigguratEdge / std::sqrt(2.0)));
    EXPECT_LT(ChiSquare(bins, n), ChiSquareCritical(99, kLevel));
}

} // namespace
