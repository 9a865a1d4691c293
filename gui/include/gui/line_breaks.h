#pragma once

// Line breaks on the way into and out of a text control. The program writes "\r\n"; a toolkit's
// text control may keep its lines apart with another break.

#include <string>
#include <string_view>

namespace gui {

// The program's text as a control keeps it: "\r\n", and a lone "\n", each become `controlBreak`;
// a lone "\r" stays as it is. `afterCarriageReturn` tells that the text is appended to one that
// ends with "\r", so that a leading "\n" completes that break instead of making one.
std::string ToControlLines(std::string_view text, std::string_view controlBreak,
                           bool afterCarriageReturn = false);

// A control's text as the program reads it: each `controlBreak` becomes "\r\n".
std::string FromControlLines(std::string_view text, std::string_view controlBreak);

} // namespace gui
