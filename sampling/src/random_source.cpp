#include "sampling/random_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>
#include <utility>

#include <pcg_random.hpp>

#include "portable_math.h"
#include "ziggurat.h"

namespace sampling {

namespace {

__extension__ typedef unsigned __int128 Uint128;

// SplitMix64: a bijective mixer, used to spread the fallback seed material over all the bits.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// pcg64 takes a 128-bit state and a 128-bit stream selector: eight 32-bit entropy words.
constexpr std::size_t kEntropyWords = 8;

// The seed of an OS-seeded source.
//
// Rule: take eight words from std::random_device. The source is judged broken when it cannot be
// opened (the constructor or a call throws) or when all eight words are identical (a stuck
// source, such as all zeros or one constant repeated). A broken source must not silently give
// every run the same numbers, so its words are then mixed with the high-resolution clock's
// ticks, the steady clock's ticks and two addresses (a stack address and a function address,
// which address-space randomization varies between runs), spread by SplitMix64. A working
// source is used as it is.
// (Old mingw-w64 libstdc++ before GCC 9.2 made random_device a fixed-seed mt19937: varied
// words, the same every run. Our cross toolchain, GCC 12, reads the Windows rand_s instead.)
pcg64 EngineFromEntropy() {
    std::array<std::uint32_t, kEntropyWords> words{};
    bool broken = false;
    try {
        std::random_device device;
        for (auto& word : words) {
            word = static_cast<std::uint32_t>(device());
        }
    } catch (const std::exception&) {
        broken = true;
    }
    if (!broken) {
        broken = std::all_of(words.begin(), words.end(),
                             [&](std::uint32_t word) { return word == words[0]; });
    }
    if (broken) {
        const int stackMarker = 0;
        std::uint64_t mixer =
            static_cast<std::uint64_t>(
                std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
            (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
             << 17) ^
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&stackMarker)) ^
            (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&EngineFromEntropy))
             << 29);
        for (auto& word : words) {
            word ^= static_cast<std::uint32_t>(SplitMix64(mixer) >> 32);
        }
    }

    Uint128 state = 0;
    Uint128 stream = 0;
    for (std::size_t i = 0; i < kEntropyWords / 2; ++i) {
        state = (state << 32) | words[i];
        stream = (stream << 32) | words[kEntropyWords / 2 + i];
    }
    return pcg64(state, stream);
}

// A uniform double in [0, 1) on a grid of 2^-53: the top 53 bits of a word.
double Unit53(std::uint64_t word) {
    return static_cast<double>(word >> 11) * 0x1p-53;
}

// A uniform double in (0, 1] on the same grid, for logarithms.
double OpenUnit53(std::uint64_t word) {
    return static_cast<double>((word >> 11) + 1) * 0x1p-53;
}

// The unnormalized half-normal density, f(0) = 1, the same bits on every platform.
double NormalDensity(double x) {
    return detail::PortableExp(-0.5 * x * x);
}

} // namespace

struct RandomSource::Engine {
    explicit Engine(pcg64 engine) : rng(std::move(engine)) {}

    pcg64 rng;
};

RandomSource::RandomSource(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

RandomSource::RandomSource(std::uint64_t seed) : engine_(std::make_unique<Engine>(pcg64(seed))) {}

RandomSource::RandomSource(RandomSource&&) noexcept = default;
RandomSource& RandomSource::operator=(RandomSource&&) noexcept = default;
RandomSource::~RandomSource() = default;

RandomSource RandomSource::FromEntropy() {
    return RandomSource(std::make_unique<Engine>(EngineFromEntropy()));
}

// Created on the first call (thread-safe initialization of a function-local static), seeded
// once from the OS entropy, never reseeded, kept until the process ends.
RandomSource& RandomSource::Shared() {
    static RandomSource shared = FromEntropy();
    return shared;
}

std::uint64_t RandomSource::NextWord() {
    return engine_->rng();
}

// Lemire's nearly-divisionless method ("Fast random integer generation in an interval", 2019),
// in unsigned 64-bit arithmetic so that every signed range works, [INT64_MIN, INT64_MAX] too.
// The range's size s = high - low + 1 (mod 2^64) maps a word x to floor(x * s / 2^64); the
// words whose low product half falls below 2^64 mod s are rejected, which leaves exactly
// floor(2^64 / s) words for every value: no modulo bias. The division runs only when the low
// half is below s, which is rare for small ranges.
std::int64_t RandomSource::InRange(std::int64_t low, std::int64_t high) {
    assert(low <= high);
    pcg64& rng = engine_->rng;
    const std::uint64_t size =
        static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    if (size == 0) {
        return static_cast<std::int64_t>(rng()); // the full 64-bit range: every word is a value
    }
    Uint128 product = static_cast<Uint128>(rng()) * size;
    auto lowHalf = static_cast<std::uint64_t>(product);
    if (lowHalf < size) {
        const std::uint64_t threshold = (0 - size) % size; // 2^64 mod size
        while (lowHalf < threshold) {
            product = static_cast<Uint128>(rng()) * size;
            lowHalf = static_cast<std::uint64_t>(product);
        }
    }
    const auto offset = static_cast<std::uint64_t>(product >> 64);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

// The ziggurat method (Marsaglia and Tsang 2000), exact: every draw is accepted or rejected
// against the density itself, and the tail beyond r is sampled exactly (Marsaglia 1964).
// One 64-bit word gives the layer (its low 8 bits), the sign (bit 8) and a 53-bit uniform (its
// top 53 bits): separate bits, so the three are independent (the correlation Doornik (2005)
// found in the original, which took the layer from the uniform's own bits, cannot arise).
// About 99% of draws take one word and one multiplication; the rest test a wedge or the tail.
// The tables are constants and the wedge and tail use the program's own exp and log, so a
// seeded source gives the same deviates on every platform.
double RandomSource::Gaussian() {
    pcg64& rng = engine_->rng;
    const detail::Ziggurat& z = detail::kZigguratTable;
    for (;;) {
        const std::uint64_t word = rng();
        const auto layer = static_cast<std::size_t>(word & (detail::kZigguratLayers - 1));
        // bit 8 to the sign bit, no branch
        const std::uint64_t sign = (word & detail::kZigguratLayers) << 55;
        const double x = Unit53(word) * z.x[layer];
        if (x < z.x[layer + 1]) {
            // Inside the layer's part that lies wholly under the curve.
            return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) | sign);
        }
        if (layer == 0) {
            // The tail beyond r: x = r + a with a exponential of rate r, kept with probability
            // exp(-a^2 / 2).
            double a = 0.0;
            double b = 0.0;
            do {
                a = -detail::PortableLog(OpenUnit53(rng())) / z.r;
                b = -detail::PortableLog(OpenUnit53(rng()));
            } while (b + b < a * a);
            return std::bit_cast<double>(std::bit_cast<std::uint64_t>(z.r + a) | sign);
        }
        // The wedge between the inner rectangle and the curve: a uniform height in the layer.
        const double y = z.f[layer] + Unit53(rng()) * (z.f[layer + 1] - z.f[layer]);
        if (y < NormalDensity(x)) {
            return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) | sign);
        }
    }
}

} // namespace sampling
