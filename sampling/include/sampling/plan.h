#pragma once

#include "sampling/request.h"

namespace sampling {

// Validates a request in its fixed order: an advisory, a plan, or nothing. No side effects.
PlanOutcome PlanSamples(const SampleRequest& request);

} // namespace sampling
