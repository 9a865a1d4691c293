#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The range whose residues mod 3 show at once whether the bounded draw rejects the words it
// must: checked on the source itself in the sampling tests and on vardelume-cli's output in
// its own tests.
namespace wide_range_residues {

// The values 0 to 3 * 2^61 - 1 (the command line takes them: its low bound is 0). The bounded
// draw maps a word x to floor(x * 3 * 2^61 / 2^64) = floor(3x / 8), so without its rejection
// step the residues 0, 1 and 2 mod 3 would take 3/8, 3/8 and 2/8 of the draws. The step draws
// again for the words with 3x mod 8 below 2 (a quarter of all words), which leaves a third each.
inline constexpr std::int64_t kWideRangeHigh = 6'917'529'027'641'081'855;
inline constexpr std::int64_t kWideRangeDraws = 30'000;

// The limit lies far from both outcomes, so that neither a change of seed nor of engine can
// carry a result across it by chance. Unbiased, the statistic follows chi-square on 2 degrees
// of freedom: mean 2, P(X > 50) = e^-25, about 1e-11. Without the rejection step its expected
// value is n / 32, about 940 for 30,000 draws, with a standard deviation of about 61: the limit
// is 14 standard deviations below.
inline constexpr double kWideRangeChiSquareLimit = 50.0;

// Counts of the residues mod 3 of non-negative values, against a third each.
class ResidueCounts {
  public:
    void Add(std::int64_t value) {
        ++counts_[static_cast<std::size_t>(value % 3)];
        ++total_;
    }

    std::int64_t Total() const { return total_; }

    double ChiSquare() const {
        const double expected = static_cast<double>(total_) / 3.0;
        double sum = 0.0;
        for (const std::int64_t count : counts_) {
            const double d = static_cast<double>(count) - expected;
            sum += d * d / expected;
        }
        return sum;
    }

    // "residues 0 / 1 / 2 mod 3: 10062 / 10047 / 9891", for a failure's message.
    std::string Describe() const {
        return "residues 0 / 1 / 2 mod 3: " + std::to_string(counts_[0]) + " / " +
               std::to_string(counts_[1]) + " / " + std::to_string(counts_[2]);
    }

  private:
    std::array<std::int64_t, 3> counts_{};
    std::int64_t total_ = 0;
};

} // namespace wide_range_residues
