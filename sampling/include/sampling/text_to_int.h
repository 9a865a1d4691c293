#pragma once

#include <cstdint>
#include <string_view>

namespace sampling {

// Decimal text to a signed 64-bit integer, truncated toward zero.
std::int64_t TextToInt(std::string_view text);

} // namespace sampling
