#pragma once

#include <cstddef>

#include "output.h"
#include "sampling/random_source.h"
#include "sampling/request.h"

namespace cli {

// The size the output is written in: one write call per block of whole lines.
inline constexpr std::size_t kBlockSize = 64 * 1024;

// Draws the plan's count lines (none for a count of zero or less) and writes them to out,
// block by block; the count has no limit, so memory stays at one block. Stops at the first
// write that does not succeed and gives its result.
WriteResult StreamSamples(const sampling::SamplePlan& plan, sampling::RandomSource& source,
                          Output& out);

} // namespace cli
