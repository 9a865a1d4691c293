#pragma once

#include <span>
#include <string_view>

#include "output.h"

namespace cli {

inline constexpr int kExitDone = 0;        // done, also when the reader closed the pipe early
inline constexpr int kExitWriteFailed = 1; // the output could not be written
inline constexpr int kExitUsage = 2;       // a command line that cannot be used, or an advisory

// The whole program: the arguments after its name in, the exit code out.
int RunCli(std::span<const std::string_view> args, Output& out, Output& err);

} // namespace cli
