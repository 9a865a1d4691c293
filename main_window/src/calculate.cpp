#include "main_window/window1.h"

#include "gui/dialogs.h"
#include "gui/yield.h"
#include "sampling/draw.h"
#include "sampling/plan.h"
#include "sampling/random_source.h"

#include <string>
#include <variant>

namespace vardelume {

namespace {

// Draws the plan's lines one at a time. Each line is appended to whatever the output area
// holds at that moment, and the yield point follows every line, so the window stays live and
// anything done meanwhile (Clear, typing, another run) keeps its effect. A quitting program
// stops the run.
void ListSamples(Window1& window, const sampling::SamplePlan& plan) {
    sampling::RandomSource& source = sampling::RandomSource::Shared();
    gui::Control& output = window.RandomFld();
    std::string line;
    for (std::int64_t i = 0; i < plan.count; ++i) {
        line.clear();
        sampling::AppendSampleLine(plan, source, line);
        output.AppendText(line);
        if (!gui::YieldPoint() || window.Closed())
            return;
    }
}

} // namespace

void Window1::CalcBtn_Action(gui::Control&) {
    RandomFld().SetText("");
    const sampling::SampleRequest request{
        .kind = btn,
        .lowText = LowFld().Text(),
        .highText = HighFld().Text(),
        .countText = repsFld().Text(),
    };
    const sampling::PlanOutcome outcome = sampling::PlanSamples(request);
    if (const auto* advisory = std::get_if<sampling::Advisory>(&outcome)) {
        if (advisory->beep)
            gui::Beep();
        gui::ShowMessage(advisory->message);
        return;
    }
    if (const auto* plan = std::get_if<sampling::SamplePlan>(&outcome))
        ListSamples(*this, *plan);
}

} // namespace vardelume
