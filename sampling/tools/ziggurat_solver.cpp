#include "ziggurat_solver.h"

#include <cmath>
#include <numbers>

namespace sampling::detail {

namespace {

double NormalDensity(double x) {
    return std::exp(-0.5 * x * x); // unnormalized: f(0) = 1
}

// Fills z for the base edge r; gives the top layer's area minus v, or -1 when the stack
// overflows the curve's peak before the top. Both grow with r: a larger r makes v smaller.
double BuildZiggurat(double r, Ziggurat& z) {
    const double tail = std::sqrt(std::numbers::pi / 2.0) * std::erfc(r / std::numbers::sqrt2);
    const double v = r * NormalDensity(r) + tail;
    z.r = r;
    z.x[0] = v / NormalDensity(r);
    z.x[1] = r;
    for (std::size_t i = 1; i < kZigguratLayers - 1; ++i) {
        const double next = NormalDensity(z.x[i]) + v / z.x[i];
        if (next >= 1.0) {
            return -1.0;
        }
        z.x[i + 1] = std::sqrt(-2.0 * std::log(next));
    }
    z.x[kZigguratLayers] = 0.0;
    for (std::size_t i = 0; i <= kZigguratLayers; ++i) {
        z.f[i] = NormalDensity(z.x[i]);
    }
    z.f[0] = 0.0; // the base's floor (x[0] is a width, not a point on the curve)
    return z.x[kZigguratLayers - 1] * (1.0 - z.f[kZigguratLayers - 1]) - v;
}

} // namespace

// r is solved by bisection, in double precision, so that the recursion
// x[i + 1] = f^-1(f(x[i]) + v / x[i]) closes the top layer with the same area v, where
// v = r f(r) + integral of f from r to infinity. The layers' areas then agree to within
// rounding (a few parts in 1e13), far below anything a sample can show.
Ziggurat SolveZiggurat() {
    Ziggurat z;
    double low = 3.0; // too small: the stack overflows
    double high = 4.5;
    for (int i = 0; i < 200 && low < high; ++i) {
        const double mid = 0.5 * (low + high);
        if (mid == low || mid == high) {
            break;
        }
        (BuildZiggurat(mid, z) > 0.0 ? high : low) = mid;
    }
    BuildZiggurat(high, z);
    return z;
}

} // namespace sampling::detail
