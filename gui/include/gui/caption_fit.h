#pragma once

// A label's caption is never cut off: where the platform's font is wider than the layout
// allows, the caption is drawn smaller. Decided here for every toolkit; a backend measures.

#include <functional>
#include <string_view>

namespace gui {

// The smallest size a caption is drawn at, however long it is.
constexpr int kSmallestCaptionSize = 8;

// How wide `line` is drawn in the label's font at `size` (layout units), in the units of the
// label's width.
using LineWidth = std::function<int(std::string_view line, int size)>;

// The font size at which every line of `caption` (split at its line breaks) is no wider than
// `width`: the label's own size when it fits, else one step smaller at a time, down to
// kSmallestCaptionSize. Fitted afresh for every caption from the label's own size, so a
// shorter caption after a longer one grows back.
int FittedCaptionSize(std::string_view caption, int ownSize, int width,
                      const LineWidth& lineWidth);

} // namespace gui
