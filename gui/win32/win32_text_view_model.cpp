// Win32 backend: the text view's model.
// [x] exact text  [x] line index kept up to date by each replacement (an append costs its own
// length)  [x] "\r\n", lone "\r" and lone "\n" break lines  [x] selection with anchor and caret
// [x] one level of undo, typing and deleting merged, undo again redoes  [x] word stops

#include "win32_text_view_model.h"

#include <algorithm>
#include <cwctype>

namespace gui::win32 {

namespace {
bool IsBreak(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

bool IsHigh(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLow(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Words are letters, digits and '_'; spaces and other signs each form runs of their own.
enum class CharClass { Space, Break, Word, Other };

CharClass ClassOf(wchar_t c) {
    if (IsBreak(c))
        return CharClass::Break;
    if (c == L' ' || c == L'\t' || c == 0xA0)
        return CharClass::Space;
    if (c == L'_' || std::iswalnum(static_cast<wint_t>(c)) || IsHigh(c) || IsLow(c))
        return CharClass::Word;
    return CharClass::Other;
}
} // namespace

TextViewModel::TextViewModel() : starts_{0} {}

size_t TextViewModel::lineEnd(size_t line) const {
    if (line + 1 >= starts_.size())
        return text_.size();
    const size_t next = starts_[line + 1];
    if (next >= 2 && text_[next - 2] == L'\r' && text_[next - 1] == L'\n')
        return next - 2;
    return next - 1;
}

size_t TextViewModel::lineOf(size_t pos) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<size_t>(after - starts_.begin()) - 1;
}

std::wstring_view TextViewModel::lineText(size_t line) const {
    const size_t start = starts_[line];
    return std::wstring_view(text_).substr(start, lineEnd(line) - start);
}

std::wstring_view TextViewModel::selectedText() const {
    return std::wstring_view(text_).substr(selStart(), selEnd() - selStart());
}

void TextViewModel::select(size_t anchor, size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

void TextViewModel::setText(std::wstring_view text) {
    text_.assign(text);
    starts_.assign(1, 0);
    for (size_t pos = 1; pos <= text_.size(); ++pos) {
        if (startsLineAt(pos))
            starts_.push_back(pos);
    }
    anchor_ = caret_ = 0;
    undoable_ = false;
}

// A line begins after "\n", and after a "\r" that no "\n" follows.
bool TextViewModel::startsLineAt(size_t pos) const {
    if (pos == 0 || pos > text_.size())
        return false;
    const wchar_t before = text_[pos - 1];
    if (before == L'\n')
        return true;
    return before == L'\r' && (pos == text_.size() || text_[pos] != L'\n');
}

// Whether a line begins at s depends on the characters at s - 1 and s only, so the starts
// before `from` stay, those after `to` move by the change in length, and only the new text's
// own positions are looked at.
void TextViewModel::replace(size_t from, size_t to, std::wstring_view with) {
    text_.replace(from, to - from, with);
    const auto first = std::lower_bound(starts_.begin() + 1, starts_.end(), from);
    const auto last = std::upper_bound(first, starts_.end(), to);
    const auto removed = to - from;
    for (auto it = last; it != starts_.end(); ++it)
        *it = *it - removed + with.size();
    std::vector<size_t> fresh;
    for (size_t pos = std::max<size_t>(from, 1); pos <= from + with.size(); ++pos) {
        if (startsLineAt(pos))
            fresh.push_back(pos);
    }
    const auto at = starts_.erase(first, last);
    starts_.insert(at, fresh.begin(), fresh.end());
}

void TextViewModel::remember(size_t at, size_t to, std::wstring_view with, Undo undo) {
    if (undo == Undo::Forget) {
        undoable_ = false;
        return;
    }
    const std::wstring_view removed = std::wstring_view(text_).substr(at, to - at);
    if (undoable_ && undo == lastUndo_) {
        if (undo == Undo::Typing && at == to && at == undoAt_ + undoLength_) {
            undoLength_ += with.size();
            return;
        }
        if (undo == Undo::Deleting && undoLength_ == 0 && with.empty()) {
            if (to == undoAt_) { // Backspace again
                undoRemoved_.insert(0, removed);
                undoAt_ = at;
                return;
            }
            if (at == undoAt_) { // Delete again
                undoRemoved_ += removed;
                return;
            }
        }
    }
    undoable_ = true;
    lastUndo_ = undo;
    undoAt_ = at;
    undoLength_ = with.size();
    undoRemoved_.assign(removed);
}

void TextViewModel::replaceSelection(std::wstring_view with, Undo undo) {
    const size_t from = selStart();
    const size_t to = selEnd();
    remember(from, to, with, undo);
    replace(from, to, with);
    anchor_ = caret_ = from + with.size();
}

bool TextViewModel::deleteBackward() {
    if (!hasSelection()) {
        if (caret_ == 0)
            return false;
        anchor_ = previousStop(caret_);
    }
    replaceSelection({}, Undo::Deleting);
    return true;
}

bool TextViewModel::deleteForward() {
    if (!hasSelection()) {
        if (caret_ == text_.size())
            return false;
        anchor_ = nextStop(caret_);
    }
    replaceSelection({}, Undo::Deleting);
    return true;
}

bool TextViewModel::undo() {
    if (!undoable_)
        return false;
    std::wstring inserted = text_.substr(undoAt_, undoLength_);
    replace(undoAt_, undoAt_ + undoLength_, undoRemoved_);
    undoLength_ = undoRemoved_.size();
    undoRemoved_ = std::move(inserted);
    lastUndo_ = Undo::Separate; // what is typed next is an edit of its own
    anchor_ = undoAt_;
    caret_ = undoAt_ + undoLength_;
    return true;
}

size_t TextViewModel::previousStop(size_t pos) const {
    pos = std::min(pos, text_.size());
    if (pos == 0)
        return 0;
    if (pos >= 2 && ((text_[pos - 2] == L'\r' && text_[pos - 1] == L'\n') ||
                     (IsHigh(text_[pos - 2]) && IsLow(text_[pos - 1]))))
        return pos - 2;
    return pos - 1;
}

size_t TextViewModel::nextStop(size_t pos) const {
    if (pos >= text_.size())
        return text_.size();
    if (pos + 1 < text_.size() && ((text_[pos] == L'\r' && text_[pos + 1] == L'\n') ||
                                   (IsHigh(text_[pos]) && IsLow(text_[pos + 1]))))
        return pos + 2;
    return pos + 1;
}

// Ctrl+Right: to the start of the next word, over the rest of this one and the spaces after.
size_t TextViewModel::nextWord(size_t pos) const {
    const size_t n = text_.size();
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
size_t TextViewModel::previousWord(size_t pos) const {
    pos = std::min(pos, text_.size());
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

std::pair<size_t, size_t> TextViewModel::wordAt(size_t pos) const {
    pos = std::min(pos, text_.size());
    size_t at = pos;
    if (at == text_.size() || IsBreak(text_[at])) {
        if (at == 0 || IsBreak(text_[at - 1]))
            return {pos, pos};
        --at;
    }
    const CharClass here = ClassOf(text_[at]);
    size_t first = at;
    size_t last = at + 1;
    while (first > 0 && ClassOf(text_[first - 1]) == here)
        --first;
    while (last < text_.size() && ClassOf(text_[last]) == here)
        ++last;
    return {first, last};
}

} // namespace gui::win32
