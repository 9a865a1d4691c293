#include "sampling/draw.h"

#include <cstring>

#include "format_digits.h"
#include "sampling/format.h"

namespace sampling {

// Uniform: InRange over the plan's bounds, in decimal. Gaussian: one standard normal
// deviate by FormatGaussian.
std::string DrawSample(const SamplePlan& plan, RandomSource& source) {
    std::string text;
    switch (plan.kind) {
    case SampleKind::Uniform:
        AppendInteger(text, source.InRange(plan.low, plan.high));
        break;
    case SampleKind::Gaussian:
        AppendGaussian(text, source.Gaussian());
        break;
    }
    return text;
}

// The same text as DrawSample followed by the line break, written into a local buffer and
// appended in one step.
void AppendSampleLine(const SamplePlan& plan, RandomSource& source, std::string& out) {
    char buffer[detail::kGaussianBufferSize + kLineBreak.size()];
    char* end = buffer;
    switch (plan.kind) {
    case SampleKind::Uniform:
        end = detail::WriteInteger(buffer, source.InRange(plan.low, plan.high));
        break;
    case SampleKind::Gaussian: {
        const double value = source.Gaussian();
        end = detail::WriteGaussian(buffer, value);
        if (end == nullptr) { // never for a normal deviate; the long form takes the slow path
            AppendGaussian(out, value);
            out += kLineBreak;
            return;
        }
        break;
    }
    }
    std::memcpy(end, kLineBreak.data(), kLineBreak.size());
    end += kLineBreak.size();
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

} // namespace sampling
