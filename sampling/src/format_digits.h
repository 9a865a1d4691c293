#pragma once

// Private to the sampling library: the number writers behind format.h, working on a caller's
// buffer so that a whole line can be appended at once.

#include <cstddef>
#include <cstdint>

namespace sampling::detail {

// WriteGaussian needs this many characters of buffer; WriteInteger needs 20.
inline constexpr std::size_t kGaussianBufferSize = 32;

// Writes the text of a finite value below 2^43 in magnitude (every value the generator gives)
// and returns its end; returns nullptr, having written nothing, for any other value.
char* WriteGaussian(char* buffer, double value);

// Writes the decimal text of value and returns its end.
char* WriteInteger(char* buffer, std::int64_t value);

} // namespace sampling::detail
