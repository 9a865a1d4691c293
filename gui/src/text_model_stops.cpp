// The output area's text model: where the caret stops, by character and by word.

#include "gui/text_model.h"

#include <algorithm>

namespace gui {

namespace {
bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Signs that end a word beyond ASCII: Latin-1's punctuation and symbols, the multiplication and
// division signs, general punctuation, and CJK punctuation.
bool IsSign(char16_t c) {
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2010 && c <= 0x205E) ||
           (c >= 0x3001 && c <= 0x303F);
}

// Words are letters, digits and '_'; spaces and other signs each form runs of their own. Every
// other character beyond ASCII counts as a letter (a surrogate half too, so that a pair stays
// inside its word).
enum class CharClass { Space, Break, Word, Other };

CharClass ClassOf(char16_t c) {
    if (IsBreak(c))
        return CharClass::Break;
    if (IsSpace(c))
        return CharClass::Space;
    if (c < 0x80) {
        const bool word = c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                          (c >= u'A' && c <= u'Z');
        return word ? CharClass::Word : CharClass::Other;
    }
    return IsSign(c) ? CharClass::Other : CharClass::Word;
}
} // namespace

std::size_t TextModel::previousStop(std::size_t pos) const {
    pos = std::min(pos, shown_);
    if (pos == 0)
        return 0;
    if (pos >= 2 && ((text_[pos - 2] == u'\r' && text_[pos - 1] == u'\n') ||
                     (IsHigh(text_[pos - 2]) && IsLow(text_[pos - 1]))))
        return pos - 2;
    return pos - 1;
}

std::size_t TextModel::nextStop(std::size_t pos) const {
    if (pos >= shown_)
        return shown_;
    if (pos + 1 < shown_ && ((text_[pos] == u'\r' && text_[pos + 1] == u'\n') ||
                             (IsHigh(text_[pos]) && IsLow(text_[pos + 1]))))
        return pos + 2;
    return pos + 1;
}

// Ctrl+Right: to the start of the next word, over the rest of this one and the spaces after.
std::size_t TextModel::nextWord(std::size_t pos) const {
    const std::size_t n = shown_;
    if (pos >= n)
        return n;
    if (IsBreak(text_[pos]))
        return nextStop(pos);
    const CharClass here = ClassOf(text_[pos]);
    if (here != CharClass::Space) {
        while (pos < n && ClassOf(text_[pos]) == here)
            ++pos;
    }
    while (pos < n && ClassOf(text_[pos]) == CharClass::Space)
        ++pos;
    return pos;
}

// Ctrl+Left: to the start of this word, or of the one before when at its start.
std::size_t TextModel::previousWord(std::size_t pos) const {
    pos = std::min(pos, shown_);
    if (pos == 0)
        return 0;
    if (IsBreak(text_[pos - 1]))
        return previousStop(pos);
    while (pos > 0 && ClassOf(text_[pos - 1]) == CharClass::Space)
        --pos;
    if (pos == 0 || IsBreak(text_[pos - 1]))
        return pos;
    const CharClass here = ClassOf(text_[pos - 1]);
    while (pos > 0 && ClassOf(text_[pos - 1]) == here)
        --pos;
    return pos;
}

std::pair<std::size_t, std::size_t> TextModel::wordAt(std::size_t pos) const {
    pos = std::min(pos, shown_);
    std::size_t at = pos;
    if (at == shown_ || IsBreak(text_[at])) {
        if (at == 0 || IsBreak(text_[at - 1]))
            return {pos, pos};
        --at;
    }
    const CharClass here = ClassOf(text_[at]);
    std::size_t first = at;
    std::size_t last = at + 1;
    while (first > 0 && ClassOf(text_[first - 1]) == here)
        --first;
    while (last < shown_ && ClassOf(text_[last]) == here)
        ++last;
    return {first, last};
}

} // namespace gui
