// The output area's text model: the lines on screen, and text the program appends.
// [x] first visible line, kept within the text  [x] scrolling a line into view by the least
// amount  [x] appends wait aside until shown, costing their own length  [x] a caret at the end
// follows appends; any other caret, the selection and the lines on screen stay

#include "gui/text_model.h"

#include <algorithm>

namespace gui {

void TextModel::setPageLines(std::size_t rows) {
    pageLines_ = std::max<std::size_t>(rows, 1);
    topLine_ = std::min(topLine_, maxTopLine());
}

// The last line may come up to the bottom row, no further.
std::size_t TextModel::maxTopLine() const {
    return lineCount() > pageLines_ ? lineCount() - pageLines_ : 0;
}

void TextModel::scrollTo(std::size_t topLine) {
    topLine_ = std::min(topLine, maxTopLine());
}

void TextModel::scrollToLine(std::size_t line) {
    line = std::min(line, lineCount() - 1);
    if (line < topLine_)
        scrollTo(line);
    else if (line >= topLine_ + pageLines_)
        scrollTo(line - pageLines_ + 1);
    else
        scrollTo(topLine_); // the text may have become shorter
}

std::u16string TextModel::wholeText() const {
    std::u16string whole;
    whole.reserve(wholeSize());
    whole += text_;
    whole += appended_;
    return whole;
}

namespace {
// A surrogate half without its other half becomes U+FFFD, as the toolkits' own conversions do.
void AppendUtf8(std::u16string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}
} // namespace

// The program's text is mostly ASCII: one byte a character is the size to start from.
std::string TextModel::wholeTextUtf8() const {
    std::string utf8;
    utf8.reserve(wholeSize());
    AppendUtf8(text_, utf8);
    AppendUtf8(appended_, utf8);
    return utf8;
}

char16_t TextModel::lastChar() const {
    if (!appended_.empty())
        return appended_.back();
    return text_.empty() ? u'\0' : text_.back();
}

// Appends are the program's, not the user's: they are not undone, and they end what the user
// could undo before, as a new text does.
bool TextModel::showAppended() {
    if (appended_.empty())
        return false;
    const std::u16string text = std::move(appended_);
    appended_.clear();
    const std::size_t end = text_.size();
    const std::size_t anchor = anchor_;
    const std::size_t caret = caret_;
    anchor_ = caret_ = end;
    replaceSelection(text, Undo::Forget);
    if (anchor == end && caret == end)
        scrollToCaret();
    else
        select(anchor, caret);
    return true;
}

} // namespace gui
