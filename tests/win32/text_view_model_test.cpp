// The text view's model on its own: the line index kept by replacements, caret stops, editing
// and the one level of undo.

#include "win32_text_view_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace win32_test {
namespace {

using gui::win32::TextViewModel;
using Undo = TextViewModel::Undo;

// The lines as the model reports them, each as its text.
std::vector<std::wstring> LinesOf(const TextViewModel& m) {
    // A line's text leaves out its break, and a text ending in a break has an empty last line, so
    // "a\r\n" gives "a" and "".
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < m.lineCount(); ++i)
        lines.emplace_back(m.lineText(i));
    return lines;
}

// The index a model built from the whole text has, field by field.
void ExpectSameIndexAsFreshModel(const TextViewModel& m) {
    // Setting the whole text at once gives the reference that an index kept through replacements
    // must match.
    TextViewModel fresh;
    fresh.setText(m.text());
    // A failed assertion leaves this helper but not the test that called it. It has to come before
    // the loop, which would otherwise ask the fresh model for lines it may not have.
    ASSERT_EQ(m.lineCount(), fresh.lineCount());
    for (size_t i = 0; i < m.lineCount(); ++i) {
        EXPECT_EQ(m.lineStart(i), fresh.lineStart(i)) << "line " << i;
        EXPECT_EQ(m.lineEnd(i), fresh.lineEnd(i)) << "line " << i;
    }
}

TEST(TextViewModel, LinesBreakAtEachKindOfBreak) {
    struct Row {
        const wchar_t* text;
        std::vector<std::wstring> lines;
    };
    // A "\r" directly followed by "\n" is one break, and any other "\r" or "\n" is a break by
    // itself. So "\n\r" makes two breaks with an empty line between them, and "\r\r\n" is a lone
    // CR followed by a pair.
    const Row rows[] = {
        {L"", {L""}},
        {L"abc", {L"abc"}},
        {L"a\r\nb", {L"a", L"b"}},
        {L"a\r\n", {L"a", L""}},
        {L"a\rb\nc", {L"a", L"b", L"c"}},
        {L"a\n\rb", {L"a", L"", L"b"}},
        {L"a\r\r\nb", {L"a", L"", L"b"}},
        {L"\r\n\r\n", {L"", L"", L""}},
    };
    for (const Row& row : rows) {
        TextViewModel m;
        m.setText(row.text);
        EXPECT_EQ(LinesOf(m), row.lines) << "text of " << std::wstring(row.text).size();
        EXPECT_EQ(m.text(), row.text);
    }
}

TEST(TextViewModel, LineOfFindsTheLineOfEveryPosition) {
    TextViewModel m;
    m.setText(L"ab\r\nc\rde\n");
    // Both characters of a pair belong to the line they end: 0 to 3 are "ab\r\n", 4 and 5 are
    // "c\r", 6 to 8 are "de\n". Position 9 is the end of the text, on the empty last line.
    const size_t expected[] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 3};
    for (size_t pos = 0; pos <= m.size(); ++pos)
        EXPECT_EQ(m.lineOf(pos), expected[pos]) << "position " << pos;
}

// Replacements that join or split a "\r\n" pair, or touch the ends of the text.
TEST(TextViewModel, ReplacementsKeepTheIndexExact) {
    struct Row {
        const char* name;
        const wchar_t* text;
        size_t from, to;
        const wchar_t* with;
        std::vector<std::wstring> lines;
    };
    // The hard rows change a break that lies partly outside the replaced range. In "a\r" the
    // second line starts at 2; adding "\nb" there turns the CR into a pair, so that line must now
    // start at 3. Putting "x" at 2 in "a\r\nb" does the reverse: one break becomes two, and two
    // lines become three.
    const Row rows[] = {
        {"append after a lone CR makes a pair", L"a\r", 2, 2, L"\nb", {L"a", L"b"}},
        {"insert LF between CR and text", L"a\rb", 2, 2, L"\n", {L"a", L"b"}},
        {"insert text into a pair splits it", L"a\r\nb", 2, 2, L"x", {L"a", L"x", L"b"}},
        {"delete the LF of a pair", L"a\r\nb", 2, 3, L"", {L"a", L"b"}},
        {"delete a whole pair", L"a\r\nb", 1, 3, L"", {L"ab"}},
        {"replace across lines", L"1\r\n2\r\n3", 1, 6, L"x\ry", {L"1x", L"y3"}},
        {"append lines at the end", L"1\r\n", 3, 3, L"2\r\n3\r\n", {L"1", L"2", L"3", L""}},
        {"insert at the start", L"b", 0, 0, L"a\r\n", {L"a", L"b"}},
        {"delete everything", L"a\r\nb\r\n", 0, 6, L"", {L""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextViewModel m;
        m.setText(row.text);
        m.select(row.from, row.to);
        m.replaceSelection(row.with, Undo::Forget);
        EXPECT_EQ(LinesOf(m), row.lines);
        ExpectSameIndexAsFreshModel(m);
    }
}

// A fixed sequence of random edits over an alphabet rich in line breaks.
TEST(TextViewModel, RandomEditsKeepTheIndexExact) {
    // The fixed seed repeats the same edits on each run with the same standard library, so a
    // reported step can be reached again.
    std::mt19937 engine(20240611);
    // Four of the six characters are CR or LF, so edits often join or split pairs.
    const std::wstring alphabet = L"a \r\n\r\n";
    TextViewModel m;
    for (int step = 0; step < 2000; ++step) {
        const size_t size = m.size();
        const size_t from = std::uniform_int_distribution<size_t>(0, size)(engine);
        // An edit removes at most four characters and puts in at most five, and the first one
        // works on an empty text, where from and to can only be 0.
        const size_t to =
            std::uniform_int_distribution<size_t>(from, std::min(size, from + 4))(engine);
        std::wstring with(std::uniform_int_distribution<size_t>(0, 5)(engine), L' ');
        for (wchar_t& c : with)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(engine)];
        m.select(from, to);
        m.replaceSelection(with, Undo::Forget);
        ExpectSameIndexAsFreshModel(m);
        // Stops at the first bad step, because a broken index would make the later steps fail too.
        // HasFailure also sees the failures recorded inside the helper.
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "at step " << step;
            return;
        }
    }
}

TEST(TextViewModel, CaretStopsKeepPairsTogether) {
    TextViewModel m;
    // "a" is at 0, the CRLF at 1 and 2, the two surrogate halves at 3 and 4, "z" at 5, and the
    // text ends at 6.
    m.setText(L"a\r\n\xD83D\xDE00z");
    struct Row {
        size_t pos, previous, next;
    };
    // The stops are 0, 1, 3, 5 and 6; positions 2 and 4 lie inside a pair and are never returned.
    // At either end of the text the caret stays put: before 0 comes 0, after 6 comes 6.
    const Row rows[] = {{0, 0, 1}, {1, 0, 3}, {3, 1, 5}, {5, 3, 6}, {6, 5, 6}};
    for (const Row& row : rows) {
        EXPECT_EQ(m.previousStop(row.pos), row.previous) << "from " << row.pos;
        EXPECT_EQ(m.nextStop(row.pos), row.next) << "from " << row.pos;
    }
}

TEST(TextViewModel, WordStops) {
    TextViewModel m;
    // The words start at 0, 5, 9 and 16, the comma is at 8, the break at 14 and 15, and the text
    // ends at 20.
    m.setText(L"one  two,three\r\nfour");
    struct Row {
        size_t pos, previous, next;
        std::pair<size_t, size_t> word;
    };
    // nextWord skips the spaces after a word (0 to 5) but stops at the comma (5 to 8) and at the
    // end of the line (9 to 14), then crosses the break in one step (14 to 16). At the end of a
    // line or of the text, wordAt takes the word before it, so 14 gives {9, 14}. At 3 it takes the
    // run of spaces, {3, 5}.
    const Row rows[] = {
        {0, 0, 5, {0, 3}},      {2, 0, 5, {0, 3}},      {5, 0, 8, {5, 8}},
        {8, 5, 9, {8, 9}},      {9, 8, 14, {9, 14}},    {14, 9, 16, {9, 14}},
        {16, 14, 20, {16, 20}}, {20, 16, 20, {16, 20}}, {3, 0, 5, {3, 5}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(m.previousWord(row.pos), row.previous) << "from " << row.pos;
        EXPECT_EQ(m.nextWord(row.pos), row.next) << "from " << row.pos;
        EXPECT_EQ(m.wordAt(row.pos), row.word) << "at " << row.pos;
    }
}

TEST(TextViewModel, DeletingTakesPairsWhole) {
    struct Row {
        const char* name;
        size_t caret;
        bool backward;
        const wchar_t* left;
        size_t caretAfter;
    };
    // Backspace from 3 removes positions 2 and 1 together and leaves the caret at 1, while Delete
    // from 1 removes the same two and leaves it where it was.
    const Row rows[] = {
        {"backspace over CRLF", 3, true, L"a\xD83D\xDE00z", 1},
        {"delete over CRLF", 1, false, L"a\xD83D\xDE00z", 1},
        {"backspace over a surrogate pair", 5, true, L"a\r\nz", 3},
        {"delete over a surrogate pair", 3, false, L"a\r\nz", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextViewModel m;
        m.setText(L"a\r\n\xD83D\xDE00z");
        m.select(row.caret, row.caret);
        EXPECT_TRUE(row.backward ? m.deleteBackward() : m.deleteForward());
        EXPECT_EQ(m.text(), row.left);
        EXPECT_EQ(m.caret(), row.caretAfter);
        ExpectSameIndexAsFreshModel(m);
    }
    // A new model can be used without setText; with nothing to delete, both calls report false.
    TextViewModel empty;
    EXPECT_FALSE(empty.deleteBackward());
    EXPECT_FALSE(empty.deleteForward());
}

TEST(TextViewModel, ReplacingTheSelectionLeavesTheCaretAfterIt) {
    TextViewModel m;
    m.setText(L"hello world");
    m.select(11, 6); // caret before the anchor
    // The selection runs from 6 to 11 whichever end holds the caret.
    EXPECT_EQ(m.selectedText(), L"world");
    m.replaceSelection(L"there", Undo::Separate);
    EXPECT_EQ(m.text(), L"hello there");
    EXPECT_EQ(m.anchor(), 11u);
    EXPECT_EQ(m.caret(), 11u);
    // A position past the end is cut back to the size of the text, here 11.
    m.select(3, 99);
    EXPECT_EQ(m.selEnd(), m.size());
}

// Each row edits "start" from the given selection, then undoes once and then again.
TEST(TextViewModel, UndoPutsBackTheLastEditAndRedoesIt) {
    enum class Edit { Type, Backspace, Delete, Replace };
    struct Row {
        const char* name;
        size_t anchor, caret;
        Edit edit;
        const wchar_t* arg;
        const wchar_t* edited;
        std::pair<size_t, size_t> selectedAfterUndo;
    };
    // For Backspace and Delete, arg is the number of key presses; otherwise it is the text to put
    // in. After an undo the text that came back is selected: three backspaces from 5 took "art",
    // so {2, 5}. Where typing replaced nothing, the caret returns to its place, {5, 5}.
    const Row rows[] = {
        {"typing merges", 5, 5, Edit::Type, L"xyz", L"startxyz", {5, 5}},
        {"typing over a selection", 1, 3, Edit::Type, L"QR", L"sQRrt", {1, 3}},
        {"backspaces merge", 5, 5, Edit::Backspace, L"3", L"st", {2, 5}},
        {"deletes merge", 0, 0, Edit::Delete, L"2", L"art", {0, 2}},
        {"replacement", 0, 5, Edit::Replace, L"new", L"new", {0, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextViewModel m;
        m.setText(L"start");
        EXPECT_FALSE(m.canUndo());
        m.select(row.anchor, row.caret);
        const std::wstring arg = row.arg;
        switch (row.edit) {
        case Edit::Type:
            // One character per call, as keys arrive. "Q" replaces the selected "ta" and "R" goes
            // in after it, yet one undo must take back both.
            for (wchar_t c : arg)
                m.replaceSelection(std::wstring(1, c), Undo::Typing);
            break;
        case Edit::Backspace:
            for (int i = 0; i < std::stoi(arg); ++i)
                m.deleteBackward();
            break;
        case Edit::Delete:
            for (int i = 0; i < std::stoi(arg); ++i)
                m.deleteForward();
            break;
        case Edit::Replace:
            m.replaceSelection(arg, Undo::Separate);
            break;
        }
        EXPECT_EQ(m.text(), row.edited);
        ASSERT_TRUE(m.canUndo());
        EXPECT_TRUE(m.undo());
        EXPECT_EQ(m.text(), L"start");
        EXPECT_EQ(std::make_pair(m.selStart(), m.selEnd()), row.selectedAfterUndo);
        // There is one level of undo, so a second call swaps the edit back in and works as redo.
        EXPECT_TRUE(m.undo());
        EXPECT_EQ(m.text(), row.edited);
        ExpectSameIndexAsFreshModel(m);
    }
}

TEST(TextViewModel, UndoIsForgotten) {
    struct Row {
        const char* name;
        void (*forget)(TextViewModel&);
    };
    const Row rows[] = {
        {"replacement that is not remembered",
         [](TextViewModel& m) { m.replaceSelection(L"more", Undo::Forget); }},
        {"new text", [](TextViewModel& m) { m.setText(L"other"); }},
        {"emptied", [](TextViewModel& m) { m.emptyUndo(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextViewModel m;
        m.replaceSelection(L"typed", Undo::Typing);
        ASSERT_TRUE(m.canUndo());
        row.forget(m);
        EXPECT_FALSE(m.canUndo());
        const std::wstring before = m.text();
        // With nothing remembered, undo reports false and must leave the text alone.
        EXPECT_FALSE(m.undo());
        EXPECT_EQ(m.text(), before);
    }
}

// Typing after an undo starts an edit of its own.
TEST(TextViewModel, TypingAfterUndoIsNotMergedWithIt) {
    TextViewModel m;
    m.setText(L"ab");
    m.select(2, 2);
    m.replaceSelection(L"c", Undo::Typing);
    m.undo();
    // "d" goes in exactly where "c" was, the place where merging would be most tempting. The text
    // runs "ab", "abc", "ab", "abd", and the last undo must give "ab".
    m.select(2, 2);
    m.replaceSelection(L"d", Undo::Typing);
    m.undo();
    EXPECT_EQ(m.text(), L"ab");
}

} // namespace
} // namespace win32_test
