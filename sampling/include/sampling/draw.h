#pragma once

#include <string>

#include "sampling/random_source.h"
#include "sampling/request.h"

namespace sampling {

// One draw for the plan's kind, as text without the line break.
std::string DrawSample(const SamplePlan& plan, RandomSource& source);

// Appends one draw's text and kLineBreak to out: the window's fast path.
void AppendSampleLine(const SamplePlan& plan, RandomSource& source, std::string& out);

} // namespace sampling
