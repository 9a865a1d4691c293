#pragma once

#include <cstdint>
#include <string>

namespace sampling {

// A Gaussian draw's text by the pattern "+##.000000", e.g. "+1.234568", "-.250000".
std::string FormatGaussian(double value);

// Appends FormatGaussian(value) to out; allocates nothing when out's capacity suffices.
void AppendGaussian(std::string& out, double value);

// Appends the decimal digits of value: no grouping, no padding, a leading '-' when negative.
void AppendInteger(std::string& out, std::int64_t value);

} // namespace sampling
