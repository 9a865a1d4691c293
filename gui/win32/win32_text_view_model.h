#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gui::win32 {

//--- The text view's model: text, line index, selection and one level of undo. No toolkit.
class TextViewModel {
  public:
    // How a replacement is remembered: not at all (and what was remembered is forgotten), on
    // its own, or merged with the previous one when the user goes on typing or deleting.
    enum class Undo { Forget, Separate, Typing, Deleting };

    TextViewModel();

    const std::wstring& text() const { return text_; }
    size_t size() const { return text_.size(); }

    size_t lineCount() const { return starts_.size(); }
    size_t lineStart(size_t line) const { return starts_[line]; }
    // Where the line's break begins (or the end of the text on the last line).
    size_t lineEnd(size_t line) const;
    size_t lineOf(size_t pos) const;
    std::wstring_view lineText(size_t line) const;

    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::wstring_view selectedText() const;
    // Clamped to the text; the caret is where the user's next move starts.
    void select(size_t anchor, size_t caret);

    // Replaces the whole text; the caret goes to the start and nothing can be undone.
    void setText(std::wstring_view text);
    // Replaces the selection, leaving the caret after the new text.
    void replaceSelection(std::wstring_view with, Undo undo);
    // Deletes the selection, or the character before (or after) the caret; a line break and a
    // surrogate pair go as one. False when there was nothing to delete.
    bool deleteBackward();
    bool deleteForward();

    bool canUndo() const { return undoable_; }
    // Puts back what the last remembered edit replaced and selects it; a second undo redoes.
    bool undo();
    void emptyUndo() { undoable_ = false; }

    // Caret stops: one character (a line break and a surrogate pair count as one) and words.
    size_t previousStop(size_t pos) const;
    size_t nextStop(size_t pos) const;
    size_t previousWord(size_t pos) const;
    size_t nextWord(size_t pos) const;
    // The word (or run of spaces or of other characters) around pos, as [first, second).
    std::pair<size_t, size_t> wordAt(size_t pos) const;

  private:
    void replace(size_t from, size_t to, std::wstring_view with);
    bool startsLineAt(size_t pos) const;
    void remember(size_t at, size_t to, std::wstring_view with, Undo undo);

    std::wstring text_;
    std::vector<size_t> starts_; // where each line begins; starts_[0] == 0
    size_t anchor_ = 0;
    size_t caret_ = 0;

    bool undoable_ = false;
    Undo lastUndo_ = Undo::Separate;
    size_t undoAt_ = 0;        // where the remembered edit's text begins
    size_t undoLength_ = 0;    // the length of the text it put there
    std::wstring undoRemoved_; // what it replaced
};

} // namespace gui::win32
