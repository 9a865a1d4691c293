#pragma once

// Private to the sampling library: the ziggurat that RandomSource::Gaussian draws from.

#include <array>
#include <cstddef>

namespace sampling::detail {

// The ziggurat of Marsaglia and Tsang (2000) for the half-normal density f(x) = exp(-x^2 / 2):
// kZigguratLayers layers of equal area v stacked under the curve. Layer 0 is the base, [0, r] x
// [0, f(r)] plus the tail beyond r; layer i >= 1 is the rectangle [0, x[i]] x [f(x[i]),
// f(x[i + 1])], with x[1] = r and x[kZigguratLayers] = 0 at the top.
inline constexpr std::size_t kZigguratLayers = 256;

struct Ziggurat {
    std::array<double, kZigguratLayers + 1> x{}; // x[0] = v / f(r), the base's width
    std::array<double, kZigguratLayers + 1> f{}; // f(x[i]); f[0] = 0, the base's floor
    double r = 0.0;
};

// The tables the program draws with: constants, the same bits on every platform and build.
extern const Ziggurat kZigguratTable;

} // namespace sampling::detail
