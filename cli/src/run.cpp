#include "run.h"

#include <optional>
#include <string>
#include <variant>

#include "command_line.h"
#include "line_break.h"
#include "sampling/plan.h"
#include "sampling/random_source.h"
#include "stream_samples.h"
#include "texts.h"

namespace cli {

namespace {

// What standard error cannot take is lost: there is nowhere left to say so.
void Tell(Output& err, const std::string& text) {
    err.Write(text);
}

// A write that failed is never a silent success; a reader that went away ends the run quietly.
int Finish(const WriteResult& result, Output& err) {
    if (result.status == WriteStatus::Failed) {
        Tell(err,
             "vardelume-cli: cannot write the output: " + result.error + std::string(kNewline));
        return kExitWriteFailed;
    }
    return kExitDone;
}

int Print(const std::string& text, Output& out, Output& err) {
    return Finish(out.Write(text), err);
}

// The window's rules: the request is planned by PlanSamples, an advisory is its sentence on
// standard error and nothing is drawn. Without a seed the numbers come from the shared source,
// seeded from the system's entropy as the window's is.
int Draw(const DrawCommand& command, Output& out, Output& err) {
    const sampling::PlanOutcome outcome = sampling::PlanSamples(command.request);
    if (const auto* advisory = std::get_if<sampling::Advisory>(&outcome)) {
        Tell(err, advisory->message + std::string(kNewline));
        return kExitUsage;
    }
    const auto* plan = std::get_if<sampling::SamplePlan>(&outcome);
    if (plan == nullptr) {
        return kExitDone; // a kind the command line never gives: nothing to draw
    }
    std::optional<sampling::RandomSource> seeded;
    sampling::RandomSource& source =
        command.seed ? seeded.emplace(*command.seed) : sampling::RandomSource::Shared();
    return Finish(StreamSamples(*plan, source, out), err);
}

} // namespace

int RunCli(std::span<const std::string_view> args, Output& out, Output& err) {
    const Command command = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&command)) {
        Tell(err, "vardelume-cli: " + error->reason + std::string(kNewline) + UsageText());
        return kExitUsage;
    }
    if (std::holds_alternative<HelpCommand>(command)) {
        return Print(HelpText(), out, err);
    }
    if (std::holds_alternative<VersionCommand>(command)) {
        return Print(VersionText(), out, err);
    }
    return Draw(std::get<DrawCommand>(command), out, err);
}

} // namespace cli
