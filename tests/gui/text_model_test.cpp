// The output area's text model on its own: the line index kept by replacements, caret stops,
// editing, the one level of undo, the lines on screen and how appends are followed.

#include "gui/text_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gui {
namespace {

using Undo = TextModel::Undo;

// The lines as the model reports them, each as its text.
std::vector<std::u16string> LinesOf(const TextModel& m) {
    // The strings are built anew as u16string so that they compare directly with the expected
    // vectors in the rows. A mismatch in the number of lines fails the comparison just as a wrong
    // text does.
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < m.lineCount(); ++i)
        lines.emplace_back(m.lineText(i));
    return lines;
}

// The index a model built from the whole text has, field by field.
void ExpectSameIndexAsFreshModel(const TextModel& m) {
    // A model given its whole text at once serves as the reference for one whose index was patched
    // edit by edit. Since text() leaves out appended text that has not been shown, a caller that
    // has appended must call showAppended() first if that part is to be compared.
    TextModel fresh;
    fresh.setText(m.text());
    // The counts must agree before the loop asks both models for line i. A failed ASSERT leaves
    // just this helper, so a caller that has to stop must look for the failure itself, as the
    // random edit test does.
    ASSERT_EQ(m.lineCount(), fresh.lineCount());
    for (size_t i = 0; i < m.lineCount(); ++i) {
        EXPECT_EQ(m.lineStart(i), fresh.lineStart(i)) << "line " << i;
        EXPECT_EQ(m.lineEnd(i), fresh.lineEnd(i)) << "line " << i;
    }
}

// A text has one line more than it has breaks, so the empty text is one empty line and "a\r\n" is
// "a" plus an empty line. "\r\n" counts as one break, while "\n\r" is two, and "\r\r\n" is a lone
// "\r" followed by a pair.
TEST(TextModel, LinesBreakAtEachKindOfBreak) {
    struct Row {
        const char16_t* text;
        std::vector<std::u16string> lines;
    };
    const Row rows[] = {
        {u"", {u""}},
        {u"abc", {u"abc"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\r\n", {u"a", u""}},
        {u"a\rb\nc", {u"a", u"b", u"c"}},
        {u"a\n\rb", {u"a", u"", u"b"}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"\r\n\r\n", {u"", u"", u""}},
    };
    for (const Row& row : rows) {
        TextModel m;
        m.setText(row.text);
        // The message gives the length of the text because a char16_t string cannot be written to
        // a narrow stream; the row is found by that number.
        EXPECT_EQ(LinesOf(m), row.lines) << "text of " << std::u16string(row.text).size();
        EXPECT_EQ(m.text(), row.text);
    }
}

TEST(TextModel, LineOfFindsTheLineOfEveryPosition) {
    TextModel m;
    m.setText(u"ab\r\nc\rde\n");
    const size_t expected[] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 3};
    for (size_t pos = 0; pos <= m.size(); ++pos)
        EXPECT_EQ(m.lineOf(pos), expected[pos]) << "position " << pos;
}

// Replacements that join or split a "\r\n" pair, or touch the ends of the text.
TEST(TextModel, ReplacementsKeepTheIndexExact) {
    struct Row {
        const char* name;
        const char16_t* text;
        size_t from, to;
        const char16_t* with;
        std::vector<std::u16string> lines;
    };
    // Positions count UTF-16 units, and "from" equal to "to" is a plain insertion. In the first
    // row the line after "a\r" starts at 2; adding "\nb" turns the break into a pair, so that
    // start has to move to 3. In "replace across lines" the units 1 to 5 go, which leaves "1" and
    // "3" around "x\ry": "1x", "y3".
    const Row rows[] = {
        {"append after a lone CR makes a pair", u"a\r", 2, 2, u"\nb", {u"a", u"b"}},
        {"insert LF between CR and text", u"a\rb", 2, 2, u"\n", {u"a", u"b"}},
        {"insert text into a pair splits it", u"a\r\nb", 2, 2, u"x", {u"a", u"x", u"b"}},
        {"delete the LF of a pair", u"a\r\nb", 2, 3, u"", {u"a", u"b"}},
        {"delete a whole pair", u"a\r\nb", 1, 3, u"", {u"ab"}},
        {"replace across lines", u"1\r\n2\r\n3", 1, 6, u"x\ry", {u"1x", u"y3"}},
        {"append lines at the end", u"1\r\n", 3, 3, u"2\r\n3\r\n", {u"1", u"2", u"3", u""}},
        {"insert at the start", u"b", 0, 0, u"a\r\n", {u"a", u"b"}},
        {"delete everything", u"a\r\nb\r\n", 0, 6, u"", {u""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(row.text);
        m.select(row.from, row.to);
        // With Undo::Forget nothing is kept for undo, so these rows exercise the index alone.
        m.replaceSelection(row.with, Undo::Forget);
        EXPECT_EQ(LinesOf(m), row.lines);
        ExpectSameIndexAsFreshModel(m);
    }
}

// A fixed sequence of random edits over an alphabet rich in line breaks.
TEST(TextModel, RandomEditsKeepTheIndexExact) {
    // The fixed seed makes a failing step come back on the next run with the same standard
    // library. The distributions may give other values with another library, so the step number is
    // not portable.
    std::mt19937 engine(20240611);
    // Four of the six characters are halves of a break, so edits often land next to or inside a
    // "\r\n" pair, where an index patched in place is easiest to get wrong.
    const std::u16string alphabet = u"a \r\n\r\n";
    TextModel m;
    for (int step = 0; step < 2000; ++step) {
        const size_t size = m.size();
        const size_t from = std::uniform_int_distribution<size_t>(0, size)(engine);
        // At most four units are removed and at most five put in. On average slightly more goes in
        // than comes out, so the text grows slowly and edits keep falling both at its ends and in
        // its middle.
        const size_t to =
            std::uniform_int_distribution<size_t>(from, std::min(size, from + 4))(engine);
        std::u16string with(std::uniform_int_distribution<size_t>(0, 5)(engine), u' ');
        for (char16_t& c : with)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(engine)];
        m.select(from, to);
        m.replaceSelection(with, Undo::Forget);
        ExpectSameIndexAsFreshModel(m);
        // The helper's ASSERT does not end this test. Stopping here names the first step that
        // broke the index; later steps would build on the broken state and bury it.
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "at step " << step;
            return;
        }
    }
}

TEST(TextModel, CaretStopsKeepPairsTogether) {
    TextModel m;
    m.setText(u"a\r\n\xD83D\xDE00z");
    struct Row {
        size_t pos, previous, next;
    };
    // The text is "a" at 0, "\r\n" at 1 and 2, a surrogate pair at 3 and 4, and "z" at 5.
    // Positions 2 and 4 fall inside pairs, so they appear neither as a start nor as a result. At 0
    // and 6 the stop is the position itself.
    const Row rows[] = {{0, 0, 1}, {1, 0, 3}, {3, 1, 5}, {5, 3, 6}, {6, 5, 6}};
    for (const Row& row : rows) {
        EXPECT_EQ(m.previousStop(row.pos), row.previous) << "from " << row.pos;
        EXPECT_EQ(m.nextStop(row.pos), row.next) << "from " << row.pos;
    }
}

TEST(TextModel, WordStops) {
    TextModel m;
    m.setText(u"one  two,three\r\nfour");
    struct Row {
        size_t pos, previous, next;
        std::pair<size_t, size_t> word;
    };
    // "one" is 0 to 2, two spaces follow, "two" starts at 5, the comma is 8, "three" is 9 to 13,
    // the break is 14 and 15, and "four" starts at 16. The next stop skips the spaces after a word
    // (0 to 5) but halts at punctuation (5 to 8), and a line break is a stop of its own (14 to
    // 16). At the end of a line, wordAt takes the word before it: 14 gives {9, 14}.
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

TEST(TextModel, DeletingTakesPairsWhole) {
    struct Row {
        const char* name;
        size_t caret;
        bool backward;
        const char16_t* left;
        size_t caretAfter;
    };
    // Backspace at 3 removes units 1 and 2 and leaves the caret at 1; delete at 1 removes the same
    // two and the caret stays. Taking a single unit would leave a lone "\r" or half a surrogate
    // pair in the text.
    const Row rows[] = {
        {"backspace over CRLF", 3, true, u"a\xD83D\xDE00z", 1},
        {"delete over CRLF", 1, false, u"a\xD83D\xDE00z", 1},
        {"backspace over a surrogate pair", 5, true, u"a\r\nz", 3},
        {"delete over a surrogate pair", 3, false, u"a\r\nz", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(u"a\r\n\xD83D\xDE00z");
        m.select(row.caret, row.caret);
        EXPECT_TRUE(row.backward ? m.deleteBackward() : m.deleteForward());
        EXPECT_EQ(m.text(), row.left);
        EXPECT_EQ(m.caret(), row.caretAfter);
        ExpectSameIndexAsFreshModel(m);
    }
    // With nothing to remove, both calls return false instead of reporting an edit.
    TextModel empty;
    EXPECT_FALSE(empty.deleteBackward());
    EXPECT_FALSE(empty.deleteForward());
}

TEST(TextModel, ReplacingTheSelectionLeavesTheCaretAfterIt) {
    TextModel m;
    m.setText(u"hello world");
    // The anchor is 11 and the caret 6, yet the selected text reads forwards and the replacement
    // covers 6 to 11. Afterwards both ends meet behind the new text, at 6 + 5 = 11.
    m.select(11, 6); // caret before the anchor
    EXPECT_EQ(m.selectedText(), u"world");
    m.replaceSelection(u"there", Undo::Separate);
    EXPECT_EQ(m.text(), u"hello there");
    EXPECT_EQ(m.anchor(), 11u);
    EXPECT_EQ(m.caret(), 11u);
    // A selection past the end is cut back to the size of the text, here from 99 to 11.
    m.select(3, 99);
    EXPECT_EQ(m.selEnd(), m.size());
}

// Each row edits "start" from the given selection, then undoes once and then again.
TEST(TextModel, UndoPutsBackTheLastEditAndRedoesIt) {
    enum class Edit { Type, Backspace, Delete, Replace };
    struct Row {
        const char* name;
        size_t anchor, caret;
        Edit edit;
        // The meaning of this field depends on the edit: the characters to type, the replacement
        // text, or, for Backspace and Delete, the number of key presses written as digits.
        const char16_t* arg;
        const char16_t* edited;
        std::pair<size_t, size_t> selectedAfterUndo;
    };
    // The undo selects what it put back. Three backspaces from 5 leave "st", and one undo restores
    // "art" at 2 to 5; two deletes from 0 leave "art", and one undo restores "st" at 0 to 2. Pure
    // typing replaced nothing, so its undo leaves just a caret at 5.
    const Row rows[] = {
        {"typing merges", 5, 5, Edit::Type, u"xyz", u"startxyz", {5, 5}},
        {"typing over a selection", 1, 3, Edit::Type, u"QR", u"sQRrt", {1, 3}},
        {"backspaces merge", 5, 5, Edit::Backspace, u"3", u"st", {2, 5}},
        {"deletes merge", 0, 0, Edit::Delete, u"2", u"art", {0, 2}},
        {"replacement", 0, 5, Edit::Replace, u"new", u"new", {0, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(u"start");
        EXPECT_FALSE(m.canUndo());
        m.select(row.anchor, row.caret);
        const std::u16string arg = row.arg;
        switch (row.edit) {
        case Edit::Type:
            // One call per character imitates key presses. The single undo below has to take back
            // all of them, which shows that they were merged into one edit.
            for (char16_t c : arg)
                m.replaceSelection(std::u16string(1, c), Undo::Typing);
            break;
        case Edit::Backspace:
            for (int i = 0; i < std::stoi(std::string(arg.begin(), arg.end())); ++i)
                m.deleteBackward();
            break;
        case Edit::Delete:
            for (int i = 0; i < std::stoi(std::string(arg.begin(), arg.end())); ++i)
                m.deleteForward();
            break;
        case Edit::Replace:
            m.replaceSelection(arg, Undo::Separate);
            break;
        }
        EXPECT_EQ(m.text(), row.edited);
        ASSERT_TRUE(m.canUndo());
        EXPECT_TRUE(m.undo());
        EXPECT_EQ(m.text(), u"start");
        EXPECT_EQ(std::make_pair(m.selStart(), m.selEnd()), row.selectedAfterUndo);
        // There is one level, so a second undo does not go further back: it swaps the edit in
        // again, which makes it the redo.
        EXPECT_TRUE(m.undo());
        EXPECT_EQ(m.text(), row.edited);
        ExpectSameIndexAsFreshModel(m);
    }
}

TEST(TextModel, UndoIsForgotten) {
    struct Row {
        const char* name;
        void (*forget)(TextModel&);
    };
    // The lambdas capture nothing and so convert to the plain function pointer in Row. They cover
    // the three ways to drop a remembered edit: a Forget replacement, a whole new text and an
    // explicit emptyUndo().
    const Row rows[] = {
        {"replacement that is not remembered",
         [](TextModel& m) { m.replaceSelection(u"more", Undo::Forget); }},
        {"new text", [](TextModel& m) { m.setText(u"other"); }},
        {"emptied", [](TextModel& m) { m.emptyUndo(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.replaceSelection(u"typed", Undo::Typing);
        ASSERT_TRUE(m.canUndo());
        row.forget(m);
        EXPECT_FALSE(m.canUndo());
        // The text is kept as a string of its own, so that the comparison after undo() is with the
        // state before the call. An undo with nothing remembered returns false and changes
        // nothing.
        const std::u16string before(m.text());
        EXPECT_FALSE(m.undo());
        EXPECT_EQ(m.text(), before);
    }
}

// Typing after an undo starts an edit of its own.
TEST(TextModel, TypingAfterUndoIsNotMergedWithIt) {
    TextModel m;
    m.setText(u"ab");
    m.select(2, 2);
    m.replaceSelection(u"c", Undo::Typing);
    m.undo();
    // The caret is put exactly where "c" had been typed, the place where "d" would most easily be
    // taken for its continuation. The undo must then remove "d" and give "ab", without bringing
    // "c" back.
    m.select(2, 2);
    m.replaceSelection(u"d", Undo::Typing);
    m.undo();
    EXPECT_EQ(m.text(), u"ab");
}

// Beyond ASCII a fixed table decides, so that the stops are the same on every toolkit and in
// every locale: letters join words; spaces and signs do not.
TEST(TextModel, WordsBeyondAscii) {
    struct Row {
        const char* name;
        const char16_t* text;
        std::size_t pos;
        std::pair<std::size_t, std::size_t> word;
    };
    // A run of spaces or a sign is a word of its own kind: asking at 2 between "ab" and "cd" gives
    // the two no-break spaces, {2, 4}. In the last row the literal is cut in two because a hex
    // escape takes in as many hex digits as follow, and the "b" would become part of it.
    const Row rows[] = {
        {"accented letters", u"caf\u00e9 ol\u00e9", 1, {0, 4}},
        {"no-break space between words", u"ab\u00a0cd", 4, {3, 5}},
        {"a run of no-break spaces", u"ab\u00a0\u00a0cd", 2, {2, 4}},
        {"multiplication sign", u"3\u00d74", 1, {1, 2}},
        {"quotation marks around a word", u"\u201cword\u201d", 2, {1, 5}},
        {"ideographic space", u"\u4e00\u4e8c\u3000\u4e09", 0, {0, 2}},
        {"surrogate pair inside a word",
         u"a\xD83D\xDE00"
         u"b c",
         1,
         {0, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(row.text);
        EXPECT_EQ(m.wordAt(row.pos), row.word);
    }
}

// The first line on screen stays within the text; bringing a line on screen scrolls by the
// least amount. Ten lines, four rows.
TEST(TextModel, TheLinesOnScreen) {
    struct Row {
        const char* name;
        std::size_t top;
        std::size_t line; // to bring on screen
        std::size_t topAfter;
    };
    const Row rows[] = {
        {"a line on screen", 3, 5, 3},          {"the line above the top", 3, 1, 1},
        {"the line below the bottom", 0, 6, 3}, {"the last line", 0, 9, 6},
        {"past the last line", 0, 42, 6},       {"the bottom row itself", 2, 5, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
        m.setPageLines(4);
        EXPECT_EQ(m.maxTopLine(), 6u);
        m.scrollTo(row.top);
        EXPECT_EQ(m.topLine(), row.top);
        m.scrollToLine(row.line);
        EXPECT_EQ(m.topLine(), row.topAfter);
    }
}

TEST(TextModel, TheTopLineStaysWithinTheText) {
    TextModel m;
    m.setText(u"0\r\n1\r\n2\r\n3\r\n4\r\n5");
    m.setPageLines(2);
    // Six lines less two rows allow a top of 4 at most, so 99 ends there.
    m.scrollTo(99);
    EXPECT_EQ(m.topLine(), 4u);
    m.setPageLines(4); // a taller view shows the last lines from further up
    EXPECT_EQ(m.topLine(), 2u);
    // A page has at least one line, even if the view is too low to show one. With zero, the
    // highest top would be 6, one past the last line.
    m.setPageLines(0);
    EXPECT_EQ(m.pageLines(), 1u);
    m.select(0, m.size());
    m.replaceSelection(u"x", Undo::Separate);
    m.scrollToCaret();
    EXPECT_EQ(m.topLine(), 0u);
    m.setText(u"a\r\nb\r\nc\r\nd\r\ne\r\nf");
    m.setPageLines(1);
    m.scrollTo(5);
    EXPECT_EQ(m.topLine(), 5u);
    // The same text is set again on purpose. With one row, 5 would still be a valid top, so the 0
    // below comes from setText itself and not from a limit.
    m.setText(u"a\r\nb\r\nc\r\nd\r\ne\r\nf");
    EXPECT_EQ(m.topLine(), 0u); // a new text shows its first line on top
}

// Appended text waits aside, whole to the reader, until the view shows it; then a caret at the
// end follows it and anything else stays. Ten lines, three rows, lines 2 to 4 on screen.
TEST(TextModel, AppendsAreFollowedFromTheEndOnly) {
    struct Row {
        const char* name;
        std::size_t anchor, caret;
        std::size_t anchorAfter, caretAfter, topAfter;
    };
    const std::u16string start = u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n";
    const std::u16string more = u"9\r\n10\r\n";
    const std::size_t end = start.size();
    const std::size_t newEnd = end + more.size();
    const Row rows[] = {
        {"caret at the end follows", end, end, newEnd, newEnd, 9},
        {"caret elsewhere stays", 3, 3, 3, 3, 2},
        {"selection up to the end stays", 3, end, 3, end, 2},
        {"selection from the end stays", end, 3, end, 3, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(start);
        m.setPageLines(3);
        m.scrollTo(2);
        m.select(row.anchor, row.caret);
        // The cut falls inside "10": "9\r\n1" and then "0\r\n". Pieces that wait have to join
        // without a gap or an extra line.
        m.append(more.substr(0, 4));
        m.append(more.substr(4));
        EXPECT_EQ(m.text(), start);
        EXPECT_EQ(m.wholeText(), start + more);
        EXPECT_EQ(m.wholeSize(), newEnd);
        EXPECT_EQ(m.lastChar(), u'\n');
        EXPECT_TRUE(m.showAppended());
        EXPECT_FALSE(m.hasAppended());
        EXPECT_EQ(m.text(), start + more);
        EXPECT_EQ(m.anchor(), row.anchorAfter);
        EXPECT_EQ(m.caret(), row.caretAfter);
        EXPECT_EQ(m.topLine(), row.topAfter);
        ExpectSameIndexAsFreshModel(m);
        // Nothing is waiting any more, so a second call reports that it showed nothing.
        EXPECT_FALSE(m.showAppended());
    }
}

TEST(TextModel, AppendsEndTheUndoAndANewTextDropsThem) {
    TextModel m;
    m.replaceSelection(u"typed", Undo::Typing);
    m.append(u"\r\n1");
    // While the append waits aside, the remembered edit still fits the shown text. Showing the
    // append changes that text, and the undo is dropped with it.
    ASSERT_TRUE(m.canUndo()); // nothing shown yet
    m.showAppended();
    EXPECT_FALSE(m.canUndo());
    EXPECT_EQ(m.text(), u"typed\r\n1");

    // lastChar() looks at the waiting text first, so it gives "\r" here although the shown text
    // still ends in "1".
    m.append(u"2\r");
    EXPECT_EQ(m.lastChar(), u'\r');
    m.setText(u"new");
    EXPECT_FALSE(m.hasAppended());
    EXPECT_EQ(m.wholeText(), u"new");
    EXPECT_EQ(m.lastChar(), u'w');
    // An empty model has no last character and answers with a zero unit.
    EXPECT_EQ(TextModel().lastChar(), u'\0');
}

// Appending costs its own length: a long list shown a piece at a time keeps the index that a
// model built from the whole text has.
TEST(TextModel, ManyAppendsKeepTheIndex) {
    TextModel m;
    m.setPageLines(20);
    for (int piece = 0; piece < 50; ++piece) {
        for (int i = 0; i < 100; ++i) {
            const std::string line = "+0." + std::to_string(100000 + piece * 100 + i) + "\r\n";
            // The line is pure ASCII, so widening it byte by byte gives the right UTF-16.
            m.append(std::u16string(line.begin(), line.end()));
        }
        m.showAppended();
    }
    // Each of the 5000 lines ends in a break, which leaves an empty line after the last one. The
    // caret of an empty model is at its start and its end at once, so it follows from the first
    // append on, and the top ends at 5001 - 20.
    EXPECT_EQ(m.lineCount(), 5001u);
    EXPECT_EQ(m.lineText(4999), u"+0.104999");
    EXPECT_EQ(m.topLine(), 5001u - 20u);
    ExpectSameIndexAsFreshModel(m);
}

// The user edits the text on screen while the program's text waits after it: the edit changes
// only what is on screen, and the waiting text is shown after it, whole.
TEST(TextModel, AnEditWhileTextWaitsLeavesTheWaitingText) {
    struct Row {
        const char* name;
        std::size_t anchor, caret;
        std::u16string typed; // empty: Backspace
        std::u16string shown, whole;
    };
    const Row rows[] = {
        {"typed in the first line", 1, 1, u"x", u"1x\r\n2\r\n", u"1x\r\n2\r\n3\r\n4"},
        {"typed over a break", 1, 3, u"y", u"1y2\r\n", u"1y2\r\n3\r\n4"},
        {"typed at the end", 6, 6, u"z", u"1\r\n2\r\nz", u"1\r\n2\r\nz3\r\n4"},
        {"backspace at the end", 6, 6, u"", u"1\r\n2", u"1\r\n23\r\n4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(u"1\r\n2\r\n");
        m.appendUtf8("3\n4");
        m.select(row.anchor, row.caret);
        if (row.typed.empty())
            m.deleteBackward();
        else
            m.replaceSelection(row.typed, Undo::Typing);
        EXPECT_EQ(m.text(), row.shown);
        EXPECT_EQ(m.wholeText(), row.whole);
        ExpectSameIndexAsFreshModel(m);
        EXPECT_TRUE(m.showAppended());
        EXPECT_EQ(m.text(), row.whole);
        ExpectSameIndexAsFreshModel(m);
    }
}

// The layer reads the whole text in UTF-8, appended text not yet shown included, the same
// before and after it is shown: a surrogate pair split by an append is whole again at once, and
// only a half that stays alone is U+FFFD.
TEST(TextModel, WholeTextInUtf8) {
    struct Row {
        const char* name;
        std::u16string shown, appended;
        std::string utf8;
    };
    const std::string replacement = "\xef\xbf\xbd";
    const Row rows[] = {
        {"empty", u"", u"", ""},
        {"ASCII with breaks", u"1\r\n", u"-2\r\n", "1\r\n-2\r\n"},
        {"two-byte", u"\u00e9", u"", "\xc3\xa9"},
        {"three-byte", u"\u2265 1", u"", "\xe2\x89\xa5 1"},
        {"surrogate pair", u"\xD83D\xDE00", u"", "\xf0\x9f\x98\x80"},
        {"pair split by an append", u"a\xD83D", u"\xDE00", "a\xf0\x9f\x98\x80"},
        {"high half alone at the end", u"a", u"\xD83D", "a" + replacement},
        {"lone low half", u"\xDE00x", u"", replacement + "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(row.shown);
        m.append(row.appended);
        EXPECT_EQ(m.wholeTextUtf8(), row.utf8);
        m.showAppended();
        EXPECT_EQ(m.wholeTextUtf8(), row.utf8);
    }
}

// The layer's UTF-8 goes straight into the model, its line breaks as the program writes them;
// the same whether the view shows each append at once or all of them at the end.
TEST(TextModel, AppendsFromUtf8) {
    struct Row {
        const char* name;
        std::vector<std::string> appends;
        std::u16string text;
    };
    // A "\n" becomes "\r\n" unless a "\r" stands before it, even at the end of the previous
    // append: "7\r" then "\n8\r" gives one break after 7, not two. Invalid input gives one U+FFFD
    // per byte, here 1 + 2 + 2 + 3 = 8.
    const Row rows[] = {
        {"lines", {"1\r\n", "22\r\n", "-3\r\n"}, u"1\r\n22\r\n-3\r\n"},
        {"break split across appends", {"7\r", "\n8\r", "\n"}, u"7\r\n8\r\n"},
        {"lone line feeds", {"a\nb\n", "\n"}, u"a\r\nb\r\n\r\n"},
        {"lone carriage return stays", {"a\rb"}, u"a\rb"},
        {"two to four bytes",
         {"\xc3\xa9 \xe2\x89\xa5 ", "\xf0\x9f\x98\x80"},
         u"\u00e9 \u2265 \xD83D\xDE00"},
        {"invalid bytes",
         {"a\xff", "\xe2\x89", "\xc0\x80", "\xed\xa0\x80"},
         u"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // When a "\n" arrives, the "\r" before it may be in the waiting text or already in the
        // shown one. Both ways have to be looked at, and both must give the same text.
        for (const bool showEach : {false, true}) {
            TextModel m;
            for (const std::string& a : row.appends) {
                m.appendUtf8(a);
                if (showEach)
                    m.showAppended();
            }
            m.showAppended();
            EXPECT_EQ(m.text(), row.text) << (showEach ? "shown after each" : "shown at the end");
            ExpectSameIndexAsFreshModel(m);
        }
        // Setting the joined bytes at once has to give the same text as the appends, but the caret
        // stays at 0 instead of following the end.
        TextModel whole;
        std::string joined;
        for (const std::string& a : row.appends)
            joined += a;
        whole.setTextUtf8(joined);
        EXPECT_EQ(whole.text(), row.text);
        EXPECT_EQ(whole.caret(), 0u);
    }
}

// The caret keys, the same on both toolkits. The text: "ab cd" / "ef" / "" / "gh ij k" / "l" /
// "m", four rows on screen from the second line down.
TEST(TextModel, CaretKeys) {
    // The largest size_t value cannot be a position or line in these texts, so it can mark a field
    // that does not apply.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Row {
        const char* name;
        std::size_t anchor, caret;
        CaretKey key;
        bool ctrl, shift;
        std::size_t to;   // the caret, for a move within the text (kNone: a line)
        std::size_t line; // the line, for a move up or down (kNone: a position)
        std::size_t top;  // the first line on screen after it (kNone: no scroll)
    };
    const Row rows[] = {
        {"left a character", 1, 1, CaretKey::Left, false, false, 0, kNone, kNone},
        {"left over a line break, as one", 7, 7, CaretKey::Left, false, false, 5, kNone, kNone},
        {"left from the start stays", 0, 0, CaretKey::Left, false, false, 0, kNone, kNone},
        {"left to a selection's start", 1, 4, CaretKey::Left, false, false, 1, kNone, kNone},
        {"shift+left grows the selection", 1, 4, CaretKey::Left, false, true, 3, kNone, kNone},
        {"ctrl+left a word back", 4, 4, CaretKey::Left, true, false, 3, kNone, kNone},
        {"right to a selection's end", 4, 1, CaretKey::Right, false, false, 4, kNone, kNone},
        {"right over a line break", 5, 5, CaretKey::Right, false, false, 7, kNone, kNone},
        {"ctrl+right a word on", 0, 0, CaretKey::Right, true, false, 3, kNone, kNone},
        {"up a line", 8, 8, CaretKey::Up, false, false, kNone, 0, kNone},
        {"up from the first line stays on it", 2, 2, CaretKey::Up, false, false, kNone, 0, kNone},
        {"down a line", 2, 2, CaretKey::Down, false, false, kNone, 1, kNone},
        {"down from the last line stays on it", 25, 25, CaretKey::Down, false, false, kNone, 5,
         kNone},
        {"page down: a page of lines, a page of scroll", 8, 8, CaretKey::PageDown, false, false,
         kNone, 5, 2},
        {"page up: to the first line, scrolled to the top", 13, 13, CaretKey::PageUp, false, false,
         kNone, 0, 0},
        {"home: the line's start", 15, 15, CaretKey::Home, false, false, 13, kNone, kNone},
        {"end: the line's end, before its break", 13, 13, CaretKey::End, false, false, 20, kNone,
         kNone},
        {"ctrl+home: the text's start", 15, 15, CaretKey::Home, true, false, 0, kNone, kNone},
        {"ctrl+end: the text's end", 3, 3, CaretKey::End, true, true, 26, kNone, kNone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel m;
        m.setText(u"ab cd\r\nef\r\n\r\ngh ij k\r\nl\r\nm");
        // The positions in the rows are counted by hand from this text, so a changed literal fails
        // here first.
        ASSERT_EQ(m.size(), 26u);
        m.setPageLines(4);
        m.scrollTo(1);
        m.select(row.anchor, row.caret);
        const CaretMove move = m.moveFor(row.key, row.ctrl, row.shift);
        EXPECT_EQ(move.extend, row.shift);
        // A vertical move names a line and leaves the position open, so "to" is checked for moves
        // within the text alone.
        if (row.line == kNone) {
            EXPECT_FALSE(move.line.has_value());
            EXPECT_EQ(move.to, row.to);
        } else {
            EXPECT_EQ(move.line, std::optional<std::size_t>(row.line));
        }
        if (row.top == kNone)
            EXPECT_FALSE(move.top.has_value());
        else
            EXPECT_EQ(move.top, std::optional<std::size_t>(row.top));
    }
}

TEST(TextModel, PastedTextBreaksLinesAsTheProgramsText) {
    struct Row {
        std::u16string_view pasted, kept;
    };
    // Unlike text that comes in through appendUtf8, where a lone "\r" stays as it is, a pasted
    // "\r" becomes a full "\r\n". Existing pairs are kept and not doubled, and characters beyond
    // ASCII pass through unchanged.
    const Row rows[] = {
        {u"", u""},
        {u"1\r\n2", u"1\r\n2"},
        {u"1\n2\n", u"1\r\n2\r\n"},
        {u"1\r2", u"1\r\n2"},
        {u"\n\r", u"\r\n\r\n"},   // a "\n" before a "\r" is two breaks
        {u"\r\r\n", u"\r\n\r\n"}, // a lone "\r", then a pair
        {u"\u00e9\r\n\U0001F600", u"\u00e9\r\n\U0001F600"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WithLineBreaks(row.pasted), row.kept);
}

} // namespace
} // namespace gui
