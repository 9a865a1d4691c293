// The output area's text model: the lines on screen, and text the program appends.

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

// Invalid UTF-8 becomes U+FFFD, a byte at a time. `out` is a std::u16string or the model's own
// storage, whose last character may be a "\r" that a leading "\n" completes.
template <typename Out> void AppendUtf16(std::string_view utf8, Out& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const auto continues = [&](std::size_t i) {
        return i < utf8.size() && (byte(i) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = byte(i);
        const char32_t c = lead;
        if (c == u'\n') {
            if (out.empty() || out.back() != u'\r')
                out.push_back(u'\r');
            out.push_back(u'\n');
            ++i;
            continue;
        }
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && lead < 0xF5;
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = continues(i + k);
        char32_t code = 0;
        if (valid) {
            code = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (byte(i + k) & 0x3Fu);
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        if (!valid) {
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
}
} // namespace

// Only a "\n" looks back, and only at the character before it, shown or waiting.
void TextModel::appendUtf8(std::string_view utf8) {
    AppendUtf16(utf8, text_);
}

void TextModel::setTextUtf8(std::string_view utf8) {
    std::u16string text;
    AppendUtf16(utf8, text);
    setText(text);
}

// The program's text is mostly ASCII: one byte a character is the size to start from.
std::string TextModel::wholeTextUtf8() const {
    std::string utf8;
    utf8.reserve(wholeSize());
    AppendUtf8({text_.data(), text_.size()}, utf8);
    return utf8;
}

char16_t TextModel::lastChar() const {
    return text_.empty() ? u'\0' : text_.back();
}

// Appends are the program's, not the user's: they are not undone, and they end what the user
// could undo before, as a new text does.
bool TextModel::showAppended() {
    if (!hasAppended())
        return false;
    const std::size_t end = shown_;
    shown_ = text_.size();
    reindex(end, end, shown_ - end);
    undoable_ = false;
    if (anchor_ == end && caret_ == end) {
        anchor_ = caret_ = shown_;
        scrollToCaret();
    }
    return true;
}

} // namespace gui
