#pragma once

// The output area's text as every backend's view shows it: the text, its lines, the selection,
// one level of undo, caret and word stops, the first line on screen and how the view follows
// text appended by the program. A view only paints the lines on screen and turns its input into
// calls of this model.
//
// Text is UTF-16, the unit both toolkits count positions in (their selections, caret offsets and
// accessibility interfaces), so a position needs no conversion on its way in or out.

#include "gui/growing_buffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gui {

// The keys that move the caret; Ctrl and Shift come with them.
enum class CaretKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// Where a caret key takes the caret. Up, down and the page keys name a line: the view places the
// caret in it nearest the x where the moves up and down began, which only the view can measure.
// The page keys also scroll by a page (top).
struct CaretMove {
    std::size_t to = 0;              // the new caret, when line is empty
    std::optional<std::size_t> line; // the line the caret goes to
    std::optional<std::size_t> top;  // the first line on screen after the key
    bool extend = false;             // the anchor stays where it is (Shift)
};

// What the user pastes, with the line breaks of the program's text: each "\r\n", lone "\r" and
// lone "\n" becomes "\r\n".
std::u16string WithLineBreaks(std::u16string_view pasted);

class TextModel {
  public:
    // How a replacement is remembered: not at all (and what was remembered is forgotten), on
    // its own, or merged with the previous one when the user goes on typing or deleting.
    enum class Undo { Forget, Separate, Typing, Deleting };

    TextModel();

    // The text on screen; appended text not yet shown follows it (wholeText).
    std::u16string_view text() const { return {text_.data(), shown_}; }
    std::size_t size() const { return shown_; }

    std::size_t lineCount() const { return starts_.size(); }
    std::size_t lineStart(std::size_t line) const { return starts_[line]; }
    // Where the line's break begins (or the end of the text on the last line).
    std::size_t lineEnd(std::size_t line) const;
    std::size_t lineOf(std::size_t pos) const;
    std::u16string_view lineText(std::size_t line) const;

    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    std::size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    bool selectsAll() const { return selStart() == 0 && selEnd() == size(); }
    std::u16string_view selectedText() const;
    // Clamped to the text; the caret is where the user's next move starts.
    void select(std::size_t anchor, std::size_t caret);

    // Replaces the whole text, appended text not yet shown included: the caret at the start, the
    // first line on top, and nothing can be undone.
    void setText(std::u16string_view text);
    // Replaces the selection, leaving the caret after the new text.
    void replaceSelection(std::u16string_view with, Undo undo);
    // Deletes the selection, or the character before (or after) the caret; a line break and a
    // surrogate pair go as one. False when there was nothing to delete.
    bool deleteBackward();
    bool deleteForward();

    bool canUndo() const { return undoable_; }
    // Puts back what the last remembered edit replaced and selects it; a second undo redoes.
    bool undo();
    void emptyUndo() { undoable_ = false; }

    // Caret stops: one character (a line break and a surrogate pair count as one) and words.
    std::size_t previousStop(std::size_t pos) const;
    std::size_t nextStop(std::size_t pos) const;
    std::size_t previousWord(std::size_t pos) const;
    std::size_t nextWord(std::size_t pos) const;
    // The word (or run of spaces or of other characters) around pos, as [first, second).
    std::pair<std::size_t, std::size_t> wordAt(std::size_t pos) const;
    // The caret keys' rule for both toolkits (text_model_keys.cpp): Left and Right by a stop,
    // with Ctrl by a word, and without Shift to the selection's own end when there is one;
    // Home and End to the line's ends, with Ctrl to the text's.
    CaretMove moveFor(CaretKey key, bool ctrl, bool shift) const;

    // What is on screen (text_model_view.cpp). Lines are never wrapped: each line of the text is
    // one row of the view, whatever its width.
    std::size_t topLine() const { return topLine_; }
    std::size_t pageLines() const { return pageLines_; }
    // How many whole rows the view has room for (at least one).
    void setPageLines(std::size_t rows);
    std::size_t maxTopLine() const;
    void scrollTo(std::size_t topLine);
    // Scrolls as little as brings the line on screen.
    void scrollToLine(std::size_t line);
    void scrollToCaret() { scrollToLine(lineOf(caret_)); }

    // Text the program appends (text_model_view.cpp). It waits after the text on screen, in
    // the same storage, costing its own length, until the view shows it: then its lines join
    // the index in one piece and it ends the undo history. A caret at the end with nothing
    // selected follows it down; any other caret, the selection and the lines on screen stay.
    void append(std::u16string_view text) {
        text_.replace(text_.size(), 0, text.data(), text.size());
    }
    // The layer's text (UTF-8; "\r\n", and a lone "\n" that becomes one, or a lone "\r")
    // straight into the model, without a copy on the way: a "\n" right after a "\r" completes
    // that break, also across two appends.
    void appendUtf8(std::string_view utf8);
    void setTextUtf8(std::string_view utf8);
    bool hasAppended() const { return text_.size() > shown_; }
    std::size_t wholeSize() const { return text_.size(); }
    std::u16string wholeText() const { return {text_.begin(), text_.end()}; }
    std::u16string_view appended() const { return {text_.data() + shown_, text_.size() - shown_}; }
    // The whole text in the layer's UTF-8, made in one pass without a copy on the way.
    std::string wholeTextUtf8() const;
    char16_t lastChar() const;
    // False when nothing was waiting.
    bool showAppended();

  private:
    void replace(std::size_t from, std::size_t to, std::u16string_view with);
    void reindex(std::size_t from, std::size_t to, std::size_t length);
    bool startsLineAt(std::size_t pos) const;
    void remember(std::size_t at, std::size_t to, std::u16string_view with, Undo undo);

    // The text on screen, [0, shown_), then the appended text not yet shown: one block, so a
    // long list is held once, and showing it copies nothing.
    GrowingBuffer<char16_t> text_;
    std::size_t shown_ = 0;
    // Where each line begins; starts_[0] == 0. Positions fit 32 bits, as both toolkits' own
    // interfaces (selections, accessibility) count them, and a long list's index takes half the
    // memory.
    using Position = std::uint32_t;
    GrowingBuffer<Position> starts_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;

    bool undoable_ = false;
    Undo lastUndo_ = Undo::Separate;
    std::size_t undoAt_ = 0;     // where the remembered edit's text begins
    std::size_t undoLength_ = 0; // the length of the text it put there
    std::u16string undoRemoved_; // what it replaced

    std::size_t topLine_ = 0;
    std::size_t pageLines_ = 1;
};

} // namespace gui
