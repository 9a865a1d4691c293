// The output area's text model: where the caret keys take the caret, and what a paste puts in.

#include "gui/text_model.h"

#include <algorithm>

namespace gui {

// Only works out the move and changes nothing. Up, Down and the page keys name a line, the other
// keys a position; the page keys also name a new top line.
CaretMove TextModel::moveFor(CaretKey key, bool ctrl, bool shift) const {
    CaretMove move;
    move.extend = shift;
    const std::size_t line = lineOf(caret_);
    const std::size_t last = lineCount() - 1;
    switch (key) {
    case CaretKey::Left:
        if (ctrl) {
            move.to = previousWord(caret_);
        } else if (hasSelection() && !shift) {
            // Without Shift, an arrow key on a selection goes to the selection's edge rather than
            // one stop from the caret.
            move.to = selStart();
        } else {
            move.to = previousStop(caret_);
        }
        break;
    case CaretKey::Right:
        if (ctrl) {
            move.to = nextWord(caret_);
        } else if (hasSelection() && !shift) {
            move.to = selEnd();
        } else {
            move.to = nextStop(caret_);
        }
        break;
    case CaretKey::Up:
        move.line = line > 0 ? line - 1 : 0;
        break;
    case CaretKey::Down:
        move.line = std::min(last, line + 1);
        break;
    case CaretKey::PageUp:
        move.line = line > pageLines_ ? line - pageLines_ : 0;
        move.top = topLine_ > pageLines_ ? topLine_ - pageLines_ : 0;
        break;
    case CaretKey::PageDown:
        move.line = std::min(last, line + pageLines_);
        move.top = std::min(topLine_ + pageLines_, maxTopLine());
        break;
    case CaretKey::Home:
        move.to = ctrl ? 0 : lineStart(line);
        break;
    case CaretKey::End:
        move.to = ctrl ? size() : lineEnd(line);
        break;
    }
    return move;
}

// Turns each "\r", "\n" or "\r\n" into "\r\n", so "a\nb" grows by one character.
std::u16string WithLineBreaks(std::u16string_view pasted) {
    std::u16string out;
    out.reserve(pasted.size());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const char16_t c = pasted[i];
        if (c == u'\r' || c == u'\n') {
            out += u"\r\n";
            // Skips the "\n" of a pair, which would otherwise become a second break.
            if (c == u'\r' && i + 1 < pasted.size() && pasted[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace gui
