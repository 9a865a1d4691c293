#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>

#include "portable_math.h"
#include "ziggurat.h"
#include "ziggurat_solver.h"

namespace {

using sampling::detail::kZigguratLayers;
using sampling::detail::kZigguratTable;
using sampling::detail::Ziggurat;

// The committed constants against a fresh solution with this platform's C library: they may
// differ in the last bits between libraries, never by more.
TEST(ZigguratTable, AgreesWithTheSolvedTables) {
    const Ziggurat& table = kZigguratTable;
    const Ziggurat solved = sampling::detail::SolveZiggurat();
    constexpr double kTolerance = 1e-13;
    EXPECT_NEAR(table.r, solved.r, kTolerance * solved.r);
    for (std::size_t i = 0; i <= kZigguratLayers; ++i) {
        EXPECT_NEAR(table.x[i], solved.x[i], kTolerance * solved.x[i]) << "x[" << i << "]";
        EXPECT_NEAR(table.f[i], solved.f[i], kTolerance * solved.f[i]) << "f[" << i << "]";
    }
}

// Checked on the constants alone, whatever solved them: the edges fall from r to 0, each f is
// the density at its edge, and every layer has the base's area v = x[0] f(r).
TEST(ZigguratTable, IsAZigguratOfEqualLayers) {
    const Ziggurat& z = kZigguratTable;
    EXPECT_EQ(z.x[1], z.r);
    EXPECT_EQ(z.x[kZigguratLayers], 0.0);
    EXPECT_EQ(z.f[0], 0.0);
    EXPECT_EQ(z.f[kZigguratLayers], 1.0);
    const double area = z.x[0] * std::exp(-0.5 * z.r * z.r);
    for (std::size_t i = 1; i < kZigguratLayers; ++i) {
        EXPECT_GT(z.x[i], z.x[i + 1]) << i;
        EXPECT_NEAR(z.f[i], std::exp(-0.5 * z.x[i] * z.x[i]), 1e-15) << i;
        EXPECT_NEAR(z.x[i] * (z.f[i + 1] - z.f[i]), area, 1e-12 * area) << "layer " << i;
    }
    // The base: the rectangle under f(r) plus the tail beyond r.
    const double tail = std::sqrt(std::acos(-1.0) / 2.0) * std::erfc(z.r / std::sqrt(2.0));
    EXPECT_NEAR(z.r * z.f[1] + tail, area, 1e-12 * area);
}

} // namespace
