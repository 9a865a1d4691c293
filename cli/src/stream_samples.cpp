#include "stream_samples.h"

#include <cstdint>
#include <string>

#include "line_break.h"
#include "sampling/format.h"

namespace cli {

namespace {

// Fills a block with whole lines, each the draw's text followed by kNewline, and writes it once
// it holds kBlockSize bytes or the count is reached.
template <typename AppendDraw>
WriteResult Stream(std::int64_t count, Output& out, AppendDraw appendDraw) {
    std::string block;
    block.reserve(kBlockSize + 1024); // the last line may overrun kBlockSize: never reallocate
    for (std::int64_t left = count; left > 0;) {
        block.clear();
        for (; left > 0 && block.size() < kBlockSize; --left) {
            appendDraw(block);
            block.append(kNewline);
        }
        WriteResult result = out.Write(block);
        if (result.status != WriteStatus::Written) {
            return result;
        }
    }
    return {};
}

} // namespace

// Each line's text is the window's for the same draw (DrawSample's): the uniform kind's decimal
// integer, the Gaussian kind's "+##.000000". Only the line break is the platform's own.
WriteResult StreamSamples(const sampling::SamplePlan& plan, sampling::RandomSource& source,
                          Output& out) {
    switch (plan.kind) {
    case sampling::SampleKind::Uniform:
        return Stream(plan.count, out, [&](std::string& block) {
            sampling::AppendInteger(block, source.InRange(plan.low, plan.high));
        });
    case sampling::SampleKind::Gaussian:
        return Stream(plan.count, out, [&](std::string& block) {
            sampling::AppendGaussian(block, source.Gaussian());
        });
    }
    return {};
}

} // namespace cli
