#include "gui/caption_fit.h"

#include "gui/line_breaks.h"

#include <algorithm>
#include <string>

namespace gui {

namespace {
bool Fits(std::string_view lines, int size, int width, const LineWidth& lineWidth) {
    for (std::size_t start = 0; start <= lines.size();) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        if (lineWidth(lines.substr(start, end - start), size) > width)
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

int FittedCaptionSize(std::string_view caption, int ownSize, int width,
                      const LineWidth& lineWidth) {
    const std::string lines = ToControlLines(caption, "\n");
    int size = ownSize;
    while (size > kSmallestCaptionSize && !Fits(lines, size, width, lineWidth))
        --size;
    return size;
}

} // namespace gui
