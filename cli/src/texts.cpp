#include "texts.h"

#include <initializer_list>
#include <string_view>

#include "line_break.h"

#ifndef VARDELUME_VERSION
#error "the build gives VARDELUME_VERSION, the project's version"
#endif

namespace cli {

namespace {

std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += kNewline;
    }
    return text;
}

} // namespace

std::string UsageText() {
    return Lines({
        "Usage: vardelume-cli uniform LOW HIGH [COUNT] [--seed N]",
        "       vardelume-cli gaussian [COUNT] [--seed N]",
        "       vardelume-cli --help",
        "       vardelume-cli --version",
    });
}

std::string HelpText() {
    return Lines({
               "Draws random numbers, one per line: whole numbers from LOW to HIGH, each equally",
               "likely, or standard normal deviates (mean 0, standard deviation 1).",
               "",
           }) +
           UsageText() +
           Lines({
               "",
               "COUNT is how many numbers to draw, 1 when left out; zero or less draws none.",
               "LOW, HIGH and COUNT are decimal numbers, cut to whole numbers toward zero: a",
               "COUNT of 2.9 draws 2. LOW must be at least 0, and HIGH at least LOW + 2.",
               "",
               "  --seed N    start from seed N, 0 to 18446744073709551615: the same seed draws",
               "              the same numbers on every platform. Without it, every run differs.",
               "  -h, --help  show this help",
               "  --version   show the version",
               "",
               "Exit status: 0 when done, 1 when the numbers could not be written, 2 for a",
               "command line that cannot be used.",
           });
}

std::string VersionText() {
    return Lines({"vardelume-cli " VARDELUME_VERSION});
}

} // namespace cli
