#include "command_line.h"

#include <charconv>
#include <system_error>
#include <vector>

namespace cli {

namespace {

// An argument that starts with '-' is an option unless it reads as a number: "-3", "-0.5", "-.5"
// and a lone "-" are values, so that a negative low bound meets the window's own advisory.
bool IsOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    const char next = arg[1];
    return !((next >= '0' && next <= '9') || next == '.');
}

// A seed is an unsigned 64-bit decimal of digits alone: no sign, blank or exponent, nothing
// beyond 18446744073709551615 (a seed that wrapped around would silently be another seed).
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The values of one kind: LOW HIGH [COUNT] or [COUNT]; a missing COUNT is "1".
Command DrawFromValues(const std::vector<std::string_view>& values,
                       std::optional<std::uint64_t> seed) {
    const std::string_view kind = values[0];
    DrawCommand draw{{}, seed};
    if (kind == "uniform") {
        if (values.size() < 3) {
            return UsageError{"uniform needs LOW and HIGH"};
        }
        if (values.size() > 4) {
            return UsageError{"too many arguments"};
        }
        draw.request.kind = sampling::DistributionKind::Uniform;
        draw.request.lowText = values[1];
        draw.request.highText = values[2];
        draw.request.countText = values.size() == 4 ? values[3] : "1";
        return draw;
    }
    if (kind == "gaussian") {
        if (values.size() > 2) {
            return UsageError{"too many arguments"};
        }
        draw.request.kind = sampling::DistributionKind::Gaussian;
        draw.request.countText = values.size() == 2 ? values[1] : "1";
        return draw;
    }
    return UsageError{"unknown kind \"" + std::string(kind) + "\""};
}

} // namespace

// Options may stand anywhere; "--" ends them. --help and --version win over everything else
// on the line, so that a user who asks for help gets it.
Command ParseCommandLine(std::span<const std::string_view> args) {
    std::vector<std::string_view> values;
    std::optional<std::uint64_t> seed;
    bool optionsEnded = false;
    bool help = false;
    bool version = false;
    std::optional<UsageError> error;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !IsOption(arg)) {
            values.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--seed" || arg.starts_with("--seed=")) {
            std::string_view text;
            if (arg == "--seed") {
                if (i + 1 == args.size()) {
                    error = error.value_or(UsageError{"--seed needs a number"});
                    continue;
                }
                text = args[++i];
            } else {
                text = arg.substr(7);
            }
            const std::optional<std::uint64_t> parsed = ParseSeed(text);
            if (seed) {
                error = error.value_or(UsageError{"--seed given twice"});
            } else if (!parsed) {
                error = error.value_or(UsageError{"bad seed \"" + std::string(text) +
                                                  "\": give 0 to 18446744073709551615"});
            } else {
                seed = parsed;
            }
        } else {
            error = error.value_or(UsageError{"unknown option \"" + std::string(arg) + "\""});
        }
    }
    if (help) {
        return HelpCommand{};
    }
    if (version) {
        return VersionCommand{};
    }
    if (error) {
        return *error;
    }
    if (values.empty()) {
        return UsageError{"no kind given"};
    }
    return DrawFromValues(values, seed);
}

} // namespace cli
