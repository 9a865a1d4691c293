#pragma once

#include <cstdint>
#include <memory>

namespace sampling {

// A pseudo-random source (PCG pcg64). Not synchronized: one thread uses an instance at a time.
class RandomSource {
  public:
    // The process-wide source: created on first use from the OS entropy, never reseeded.
    static RandomSource& Shared();

    // A fresh source seeded from the OS entropy, the way Shared() is made.
    static RandomSource FromEntropy();

    // A fixed seed gives a fixed sequence (for tests).
    explicit RandomSource(std::uint64_t seed);

    RandomSource(RandomSource&&) noexcept;
    RandomSource& operator=(RandomSource&&) noexcept;
    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;
    ~RandomSource();

    // An integer from low to high, both included, each equally likely. Precondition: low <= high.
    std::int64_t InRange(std::int64_t low, std::int64_t high);

    // A standard normal deviate (mean 0, standard deviation 1).
    double Gaussian();

    // The engine's next raw 64-bit output.
    std::uint64_t NextWord();

  private:
    struct Engine;
    explicit RandomSource(std::unique_ptr<Engine> engine);

    std::unique_ptr<Engine> engine_;
};

} // namespace sampling
