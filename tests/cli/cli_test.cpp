#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "line_break.h"
#include "output.h"
#include "run.h"
#include "sampling/draw.h"
#include "sampling/random_source.h"
#include "sampling/request.h"
#include "stream_samples.h"
#include "texts.h"
#include "wide_range_residues.h"

namespace {

using cli::WriteResult;
using cli::WriteStatus;
using sampling::SampleKind;
using sampling::SamplePlan;

// Records what the program writes. From the write numbered stopAt (0 for the first) on, every
// write is refused with stopWith instead.
class Recorder final : public cli::Output {
  public:
    WriteResult Write(std::string_view text) override {
        ++attempts;
        if (stopAt && attempts > *stopAt) {
            return {stopWith, "disk full"};
        }
        writes.emplace_back(text);
        return {};
    }

    std::string Text() const {
        std::string text;
        for (const std::string& write : writes) {
            text += write;
        }
        return text;
    }

    std::vector<std::string> writes;
    std::size_t attempts = 0;
    std::optional<std::size_t> stopAt;
    WriteStatus stopWith = WriteStatus::Failed;
};

struct Outcome {
    int exitCode = -1;
    std::string out, err;
    Recorder stdoutRecorder;
};

Outcome RunWith(const std::vector<std::string>& args, Recorder out = {}) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    Recorder err;
    Outcome run;
    run.exitCode = cli::RunCli(views, out, err);
    run.out = out.Text();
    run.err = err.Text();
    run.stdoutRecorder = out;
    return run;
}

// Text written with "\n" as the program writes it on this platform.
std::string Native(std::string_view text) {
    std::string native;
    for (const char c : text) {
        if (c == '\n') {
            native += cli::kNewline;
        } else {
            native += c;
        }
    }
    return native;
}

// What the window lists for the plan from a source with this seed: DrawSample's text, a line
// for each draw.
std::string WindowLines(const SamplePlan& plan, std::uint64_t seed) {
    sampling::RandomSource source(seed);
    std::string text;
    for (std::int64_t i = 0; i < plan.count; ++i) {
        text += sampling::DrawSample(plan, source);
        text += cli::kNewline;
    }
    return text;
}

std::string UsageError(std::string_view reason) {
    return Native("vardelume-cli: " + std::string(reason) + "\n") + cli::UsageText();
}

SamplePlan Uniform(std::int64_t low, std::int64_t high, std::int64_t count) {
    return {SampleKind::Uniform, low, high, count};
}

SamplePlan Gaussian(std::int64_t count) {
    return {SampleKind::Gaussian, 0, 0, count};
}

// One command line and everything it must give. Texts are written with "\n".
struct Case {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
};

std::vector<Case> Cases() {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::string tooClose =
        Native("High value must be higher than low value by \xE2\x89\xA5 2.\n");
    return {
        // Drawing: the window's lines for the same plan and seed, options anywhere.
        {"UniformCountDefaultsToOne",
         {"uniform", "1", "6", "--seed", "5"},
         0,
         WindowLines(Uniform(1, 6, 1), 5),
         ""},
        {"UniformWithCount",
         {"uniform", "1", "6", "40", "--seed", "5"},
         0,
         WindowLines(Uniform(1, 6, 40), 5),
         ""},
        {"SeedFirst",
         {"--seed", "5", "uniform", "1", "6", "40"},
         0,
         WindowLines(Uniform(1, 6, 40), 5),
         ""},
        {"SeedWithEquals",
         {"uniform", "1", "6", "40", "--seed=5"},
         0,
         WindowLines(Uniform(1, 6, 40), 5),
         ""},
        {"FractionalCountIsTruncated",
         {"uniform", "1", "6", "2.9", "--seed", "5"},
         0,
         WindowLines(Uniform(1, 6, 2), 5),
         ""},
        {"FractionalBoundsAreTruncated",
         {"uniform", "2.5", "9.9", "30", "--seed", "8"},
         0,
         WindowLines(Uniform(2, 9, 30), 8),
         ""},
        {"NegativeHalfLowReadsAsZero",
         {"uniform", "-0.5", "2", "30", "--seed", "3"},
         0,
         WindowLines(Uniform(0, 2, 30), 3),
         ""},
        {"TextThatIsNoNumberReadsAsTheWindowReadsIt",
         {"uniform", "abc", "6", "20", "--seed", "3"},
         0,
         WindowLines(Uniform(0, 6, 20), 3),
         ""},
        {"BoundsAtTheTopOfTheRange",
         {"uniform", std::to_string(kMax - 2), std::to_string(kMax), "20", "--seed", "2"},
         0,
         WindowLines(Uniform(kMax - 2, kMax, 20), 2),
         ""},
        {"HighBeyondTheRangeSaturates",
         {"uniform", "0", "99999999999999999999", "5", "--seed", "2"},
         0,
         WindowLines(Uniform(0, kMax, 5), 2),
         ""},
        {"GaussianCountDefaultsToOne",
         {"gaussian", "--seed", "9"},
         0,
         WindowLines(Gaussian(1), 9),
         ""},
        {"GaussianWithCount",
         {"gaussian", "50", "--seed", "9"},
         0,
         WindowLines(Gaussian(50), 9),
         ""},
        {"LargestSeed",
         {"gaussian", "3", "--seed", "18446744073709551615"},
         0,
         WindowLines(Gaussian(3), 18446744073709551615u),
         ""},
        {"EndOfOptionsLetsAValueStartWithADash", {"gaussian", "--", "-x"}, 0, "", ""},

        // Nothing to draw: no output, no message, success.
        {"UniformCountZero", {"uniform", "1", "6", "0"}, 0, "", ""},
        {"UniformCountNegative", {"uniform", "1", "6", "-4"}, 0, "", ""},
        {"UniformCountEmpty", {"uniform", "1", "6", ""}, 0, "", ""},
        {"GaussianCountNegative", {"gaussian", "-4"}, 0, "", ""},
        {"GaussianCountBelowOne", {"gaussian", "0.9"}, 0, "", ""},

        // Advisories: the sentence on standard error, nothing on standard output.
        {"LowEmpty", {"uniform", "", "6"}, 2, "", Native("Enter lowest random number allowed.\n")},
        {"LowTestedBeforeHigh",
         {"uniform", "", "", "0"},
         2,
         "",
         Native("Enter lowest random number allowed.\n")},
        {"HighEmpty",
         {"uniform", "1", ""},
         2,
         "",
         Native("Enter highest random number allowed.\n")},
        {"LowNegative",
         {"uniform", "-1", "6"},
         2,
         "",
         Native("Low value cannot be less than 0.\n")},
        {"BoundsTooClose", {"uniform", "5", "6", "--seed", "1"}, 2, "", tooClose},
        {"BoundsReversed", {"uniform", "9", "3"}, 2, "", tooClose},

        // Usage errors: the reason and the usage on standard error.
        {"NoArguments", {}, 2, "", UsageError("no kind given")},
        {"UnknownKind", {"poisson", "3"}, 2, "", UsageError("unknown kind \"poisson\"")},
        {"KindIsCaseSensitive", {"Gaussian"}, 2, "", UsageError("unknown kind \"Gaussian\"")},
        {"UniformWithoutBounds", {"uniform"}, 2, "", UsageError("uniform needs LOW and HIGH")},
        {"UniformWithoutHigh", {"uniform", "1"}, 2, "", UsageError("uniform needs LOW and HIGH")},
        {"UniformTooMany",
         {"uniform", "1", "6", "3", "4"},
         2,
         "",
         UsageError("too many arguments")},
        {"GaussianTooMany", {"gaussian", "3", "4"}, 2, "", UsageError("too many arguments")},
        {"SeedWithoutNumber", {"gaussian", "--seed"}, 2, "", UsageError("--seed needs a number")},
        {"SeedNegative",
         {"--seed", "-1", "gaussian"},
         2,
         "",
         UsageError("bad seed \"-1\": give 0 to 18446744073709551615")},
        {"SeedSigned",
         {"--seed", "+1", "gaussian"},
         2,
         "",
         UsageError("bad seed \"+1\": give 0 to 18446744073709551615")},
        {"SeedTooLarge",
         {"--seed", "18446744073709551616", "gaussian"},
         2,
         "",
         UsageError("bad seed \"18446744073709551616\": give 0 to 18446744073709551615")},
        {"SeedNotANumber",
         {"--seed=1e3", "gaussian"},
         2,
         "",
         UsageError("bad seed \"1e3\": give 0 to 18446744073709551615")},
        {"SeedEmpty",
         {"--seed=", "gaussian"},
         2,
         "",
         UsageError("bad seed \"\": give 0 to 18446744073709551615")},
        {"SeedTwice",
         {"--seed", "1", "--seed", "1", "gaussian"},
         2,
         "",
         UsageError("--seed given twice")},
        {"UnknownLongOption",
         {"gaussian", "--mean", "3"},
         2,
         "",
         UsageError("unknown option \"--mean\"")},
        {"UnknownShortOption", {"-x", "gaussian"}, 2, "", UsageError("unknown option \"-x\"")},
        {"SeedOnly", {"--seed", "3"}, 2, "", UsageError("no kind given")},

        // Help and version on standard output; they win over the rest of the line.
        {"Help", {"--help"}, 0, cli::HelpText(), ""},
        {"HelpShort", {"-h"}, 0, cli::HelpText(), ""},
        {"HelpWinsOverAnError", {"poisson", "--help"}, 0, cli::HelpText(), ""},
        {"Version", {"--version"}, 0, Native("vardelume-cli " VARDELUME_VERSION "\n"), ""},
    };
}

class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, GivesItsExitCodeOutputAndErrors) {
    const Case& c = GetParam();
    const Outcome run = RunWith(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

// The help's usage names the four forms the manual page and the README show.
TEST(Texts, UsageNamesEveryForm) {
    EXPECT_EQ(cli::UsageText(), Native("Usage: vardelume-cli uniform LOW HIGH [COUNT] [--seed N]\n"
                                       "       vardelume-cli gaussian [COUNT] [--seed N]\n"
                                       "       vardelume-cli --help\n"
                                       "       vardelume-cli --version\n"));
    EXPECT_NE(cli::HelpText().find(cli::UsageText()), std::string::npos);
}

// Without a seed the numbers come from the shared source, which is never reseeded: two runs in
// one process continue its sequence rather than repeat it.
TEST(Seeding, UnseededRunsDiffer) {
    const Outcome first = RunWith({"gaussian", "20"});
    const Outcome second = RunWith({"gaussian", "20"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_NE(first.out, second.out);
    EXPECT_NE(first.out, RunWith({"gaussian", "20", "--seed", "0"}).out);
}

// The widest kind of range the command line takes, where a draw that kept every word would be
// far from uniform (wide_range_residues.h): every line a value in the range, a third of them in
// each residue class mod 3.
TEST(Drawing, WideRangeResiduesAreEven) {
    const std::string high = std::to_string(wide_range_residues::kWideRangeHigh);
    const std::string count = std::to_string(wide_range_residues::kWideRangeDraws);
    const Outcome run = RunWith({"uniform", "0", high, count, "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    wide_range_residues::ResidueCounts residues;
    const std::string_view out = run.out;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find(cli::kNewline, start);
        ASSERT_NE(end, std::string_view::npos) << "an unfinished last line";
        const std::string_view line = out.substr(start, end - start);
        std::int64_t value = -1;
        const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        ASSERT_TRUE(error == std::errc{} && stop == line.data() + line.size()) << line;
        ASSERT_GE(value, 0) << line;
        ASSERT_LE(value, wide_range_residues::kWideRangeHigh) << line;
        residues.Add(value);
        start = end + cli::kNewline.size();
    }
    EXPECT_EQ(residues.Total(), wide_range_residues::kWideRangeDraws);
    EXPECT_LT(residues.ChiSquare(), wide_range_residues::kWideRangeChiSquareLimit)
        << residues.Describe();
}

// A million lines go out in blocks of at least kBlockSize bytes (the last one excepted), each of
// whole lines, and together they are the window's lines.
TEST(Streaming, WritesLargeBlocksOfWholeLines) {
    for (const std::string kind : {"uniform", "gaussian"}) {
        const bool uniform = kind == "uniform";
        const std::vector<std::string> args =
            uniform ? std::vector<std::string>{"uniform", "1", "6", "1000000", "--seed", "6"}
                    : std::vector<std::string>{"gaussian", "1000000", "--seed", "6"};
        const Outcome run = RunWith(args);
        ASSERT_EQ(run.exitCode, 0) << kind;
        const std::vector<std::string>& writes = run.stdoutRecorder.writes;
        ASSERT_GT(writes.size(), 2u) << kind;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            if (i + 1 < writes.size()) {
                EXPECT_GE(writes[i].size(), cli::kBlockSize) << kind << " write " << i;
            }
            EXPECT_TRUE(writes[i].ends_with(cli::kNewline)) << kind << " write " << i;
        }
        EXPECT_EQ(run.out, WindowLines(uniform ? Uniform(1, 6, 1'000'000) : Gaussian(1'000'000), 6))
            << kind;
    }
}

// A reader that goes away ends even an endless run at once: no further write, no message.
TEST(Streaming, ReaderGoneEndsAtOnceAndQuietly) {
    Recorder out;
    out.stopAt = 2;
    out.stopWith = WriteStatus::ReaderGone;
    const Outcome run = RunWith({"gaussian", "9223372036854775807"}, out);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.stdoutRecorder.attempts, 3u);
}

struct FailingWrite {
    std::string name;
    std::vector<std::string> args;
    std::size_t failingWrite;
};

class WriteFailure : public testing::TestWithParam<FailingWrite> {};

// A failed write is reported with the system's reason and exit code 1, whichever write fails,
// and nothing is written after it.
TEST_P(WriteFailure, IsReportedWithExitCodeOne) {
    const FailingWrite& c = GetParam();
    Recorder out;
    out.stopAt = c.failingWrite;
    const Outcome run = RunWith(c.args, out);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Native("vardelume-cli: cannot write the output: disk full\n"));
    EXPECT_EQ(run.stdoutRecorder.attempts, c.failingWrite + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFailure,
    testing::Values(FailingWrite{"OnlyBlock", {"gaussian", "3"}, 0},
                    FailingWrite{"ThirdBlock", {"uniform", "1", "6", "9223372036854775807"}, 2},
                    FailingWrite{"Help", {"--help"}, 0}, FailingWrite{"Version", {"--version"}, 0}),
    [](const testing::TestParamInfo<FailingWrite>& row) { return row.param.name; });

} // namespace
