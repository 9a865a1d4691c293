// The output area's text model: the text, its line index, the selection and one level of undo.

#include "gui/text_model.h"

#include <algorithm>

namespace gui {

TextModel::TextModel() {
    starts_.push_back(0);
}

std::size_t TextModel::lineEnd(std::size_t line) const {
    if (line + 1 >= starts_.size())
        return shown_;
    const std::size_t next = starts_[line + 1];
    if (next >= 2 && text_[next - 2] == u'\r' && text_[next - 1] == u'\n')
        return next - 2;
    return next - 1;
}

std::size_t TextModel::lineOf(std::size_t pos) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::u16string_view TextModel::lineText(std::size_t line) const {
    const std::size_t start = starts_[line];
    return text().substr(start, lineEnd(line) - start);
}

std::u16string_view TextModel::selectedText() const {
    return text().substr(selStart(), selEnd() - selStart());
}

void TextModel::select(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, shown_);
    caret_ = std::min(caret, shown_);
}

void TextModel::setText(std::u16string_view text) {
    text_.assign(text.data(), text.size());
    shown_ = text_.size();
    starts_.release();
    starts_.push_back(0);
    for (std::size_t pos = 1; pos <= shown_; ++pos) {
        if (startsLineAt(pos))
            starts_.push_back(static_cast<Position>(pos));
    }
    anchor_ = caret_ = 0;
    undoable_ = false;
    topLine_ = 0;
}

// A line begins after "\n", and after a "\r" that no "\n" on screen follows.
bool TextModel::startsLineAt(std::size_t pos) const {
    if (pos == 0 || pos > shown_)
        return false;
    const char16_t before = text_[pos - 1];
    if (before == u'\n')
        return true;
    return before == u'\r' && (pos == shown_ || text_[pos] != u'\n');
}

void TextModel::replace(std::size_t from, std::size_t to, std::u16string_view with) {
    text_.replace(from, to - from, with.data(), with.size());
    shown_ = shown_ - (to - from) + with.size();
    reindex(from, to, with.size());
}

// [from, to) of the text on screen has become `length` characters. Whether a line begins at s
// depends on the characters at s - 1 and s only, so the starts before `from` stay, those after
// `to` move by the change in length, and only the new text's own positions are looked at.
void TextModel::reindex(std::size_t from, std::size_t to, std::size_t length) {
    Position* first = std::lower_bound(starts_.begin() + 1, starts_.end(), from);
    Position* last = std::upper_bound(first, starts_.end(), to);
    const auto firstIndex = static_cast<std::size_t>(first - starts_.begin());
    const auto lastIndex = static_cast<std::size_t>(last - starts_.begin());
    const auto removed = to - from;
    for (std::size_t i = lastIndex; i < starts_.size(); ++i)
        starts_[i] = static_cast<Position>(starts_[i] - removed + length);
    const std::size_t low = std::max<std::size_t>(from, 1);
    const std::size_t high = from + length;
    std::size_t fresh = 0;
    for (std::size_t pos = low; pos <= high; ++pos)
        fresh += startsLineAt(pos) ? 1U : 0U;
    Position* slot = starts_.splice(firstIndex, lastIndex - firstIndex, fresh);
    for (std::size_t pos = low; pos <= high; ++pos) {
        if (startsLineAt(pos))
            *slot++ = static_cast<Position>(pos);
    }
}

// Must run before replace, because it reads the text about to be removed. It either extends the
// current undo record or starts a new one in its place.
void TextModel::remember(std::size_t at, std::size_t to, std::u16string_view with, Undo undo) {
    if (undo == Undo::Forget) {
        undoable_ = false;
        return;
    }
    const std::u16string_view removed = text().substr(at, to - at);
    if (undoable_ && undo == lastUndo_) {
        // Typing joins the record only right at its end: after one character typed at 5, the next
        // must go in at 6.
        if (undo == Undo::Typing && at == to && at == undoAt_ + undoLength_) {
            undoLength_ += with.size();
            return;
        }
        // A run of deletions has put nothing in, so its record is a single position and the text
        // removed around it.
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

void TextModel::replaceSelection(std::u16string_view with, Undo undo) {
    const std::size_t from = selStart();
    const std::size_t to = selEnd();
    remember(from, to, with, undo);
    replace(from, to, with);
    anchor_ = caret_ = from + with.size();
}

bool TextModel::deleteBackward() {
    if (!hasSelection()) {
        if (caret_ == 0)
            return false;
        // Selects one stop back, so the shared replacement below deletes a "\r\n" or a surrogate
        // pair whole.
        anchor_ = previousStop(caret_);
    }
    replaceSelection({}, Undo::Deleting);
    return true;
}

bool TextModel::deleteForward() {
    if (!hasSelection()) {
        if (caret_ == shown_)
            return false;
        anchor_ = nextStop(caret_);
    }
    replaceSelection({}, Undo::Deleting);
    return true;
}

bool TextModel::undo() {
    if (!undoable_)
        return false;
    // Copied before the replacement takes it out of the text. Swapping the inserted and removed
    // text makes a second undo a redo: undoing "abc" typed at 2 removes it, and undoing again puts
    // it back, selected.
    std::u16string inserted(text().substr(undoAt_, undoLength_));
    replace(undoAt_, undoAt_ + undoLength_, undoRemoved_);
    undoLength_ = undoRemoved_.size();
    undoRemoved_ = std::move(inserted);
    lastUndo_ = Undo::Separate; // what is typed next is an edit of its own
    anchor_ = undoAt_;
    caret_ = undoAt_ + undoLength_;
    return true;
}

} // namespace gui
