#pragma once

// Private to the sampling library: exp and log that give the same bits on every platform.

namespace sampling::detail {

// e^x for -700 <= x <= 700, within 2 units in the last place.
double PortableExp(double x);

// The natural logarithm of a positive, finite, normal x, within 2 units in the last place.
double PortableLog(double x);

} // namespace sampling::detail
