#pragma once

#include <string_view>

namespace cli {

// Every line the program writes ends with the platform's own line break.
#ifdef _WIN32
inline constexpr std::string_view kNewline = "\r\n";
#else
inline constexpr std::string_view kNewline = "\n";
#endif

} // namespace cli
