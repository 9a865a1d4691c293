#include "gui/line_breaks.h"

namespace gui {

std::string ToControlLines(std::string_view text, std::string_view controlBreak,
                           bool afterCarriageReturn) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    if (afterCarriageReturn && !text.empty() && text[0] == '\n') {
        out += '\n';
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += controlBreak;
            ++i;
        } else if (c == '\n') {
            out += controlBreak;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FromControlLines(std::string_view text, std::string_view controlBreak) {
    if (controlBreak == "\r\n" || controlBreak.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, controlBreak.size(), controlBreak) == 0) {
            out += "\r\n";
            i += controlBreak.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace gui
