#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "sampling/request.h"

namespace cli {

struct HelpCommand {};
struct VersionCommand {};

// A request as the window would make it, and the seed when one was given.
struct DrawCommand {
    sampling::SampleRequest request;
    std::optional<std::uint64_t> seed;
};

// A command line that names no valid command; reason says what is wrong.
struct UsageError {
    std::string reason;
};

using Command = std::variant<UsageError, HelpCommand, VersionCommand, DrawCommand>;

// The arguments after the program's name.
Command ParseCommandLine(std::span<const std::string_view> args);

} // namespace cli
