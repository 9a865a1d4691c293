// The text view behind the text area, through real posted input: keyboard and mouse
// selection, editing keys, undo and redo, the clipboard chords, scrolling, and where the caret
// and the lines on screen are after appends.

#include "gui/testing/driver.h"

#include "test_window.h"
#include "win32_driver_pump.h"
#include "win32_scoped.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace win32_test {
namespace {

using namespace backend_test;

using Selection = std::pair<DWORD, DWORD>;

// Tests the native control behind the text area by driving it as a user would and reading its
// state back with edit-control messages. Start puts a known text and selection in place, then
// Press, Post or ChooseFromMenu supply keys, mouse and scroll messages or menu choices. Sel,
// FirstLine and Bar then tell where the selection, the top line and the scroll bar ended up. Most
// tests run a table of rows in one window, so each row calls Start again to clear what the row
// before it left.
class TextView : public ::testing::Test {
  protected:
    void SetUp() override {
        w = &Open<TestWindow>();
        Settle();
        // The window owns the control, so this handle is good until TearDown closes everything. If
        // the assertion fails, the test body is skipped, but TearDown still runs.
        hwnd = gui::win32::NativeControlOf(w->area()).hwnd();
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override { CloseAll(); }

    // Text in place, the area focused and the selection set as a program would.
    void Start(const std::string& text, DWORD anchor, DWORD caret) {
        w->area().SetText(text);
        gui::testing::ProcessEvents(5);
        // This moves the caret to 0 as well, so the wanted selection has to be set after it. The
        // events run before it let the new text reach the control, so the positions count in that
        // text.
        gui::testing::PressShortcut(*w, &w->area(), "Ctrl+Home"); // focuses the area
        ::SendMessageW(hwnd, EM_SETSEL, anchor, static_cast<LPARAM>(caret));
    }
    // "BS" is Backspace; anything else is a shortcut as the menus spell it.
    void Press(const std::string& keys) {
        if (keys == "BS")
            gui::testing::PressKey(w->area(), gui::testing::SpecialKey::Backspace);
        else
            gui::testing::PressShortcut(*w, &w->area(), keys);
    }
    Selection Sel() const {
        // The start comes back no greater than the end, so the result doesn't tell which end holds
        // the caret. The positions are read through the pointers because the message's return
        // value has just 16 bits for each.
        DWORD start = 0, end = 0;
        ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    LRESULT FirstLine() const { return ::SendMessageW(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0); }
    SCROLLINFO Bar() const {
        // GetScrollInfo needs the size and the mask filled in beforehand. In the result nMax is
        // the index of the last line, not the number of lines, and nPage is the number of lines in
        // a page.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        ::GetScrollInfo(hwnd, SB_VERT, &si);
        return si;
    }
    int LineHeight() const {
        // A window's DC starts out with the system font, so the view's own font is selected for
        // the measurement. The old one goes back before the DC is released.
        HDC dc = ::GetDC(hwnd);
        HGDIOBJ old =
            ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(hwnd, dc);
        return tm.tmHeight;
    }
    // Opens the view's right-click menu and types KEY, an item's underlined letter, into it. A
    // menu still open after that (the item is greyed) is closed with Escape.
    void ChooseFromMenu(wchar_t key) {
        // These are static because the timer callback is a lambda without captures, the only kind
        // that converts to a plain function pointer. Each call resets them.
        static wchar_t pending = 0;
        static int ticks = 0;
        pending = key;
        ticks = 0;
        // The timer must be running before the menu opens: the WM_CONTEXTMENU message below
        // doesn't return while the menu is up, and the menu's own message loop is what calls the
        // timer back.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
            // "#32768" is the system's window class for menus. Until such a window is visible, a
            // tick does nothing and the letter stays pending.
            const HWND menu = ::FindWindowW(L"#32768", nullptr);
            if (!menu || !::IsWindowVisible(menu))
                return;
            // The first tick that finds the menu posts the letter. If the menu is still there on
            // the fourth tick after that, Escape closes it; without this a greyed item would leave
            // the test waiting for good.
            if (pending != 0) {
                ::PostMessageW(menu, WM_CHAR, pending, 0);
                pending = 0;
            } else if (++ticks > 3) {
                ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            }
        });
        // WM_CONTEXTMENU takes screen coordinates, hence the window rectangle and not the client
        // one.
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        ::SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                       MAKELPARAM(r.left + 5, r.top + 5));
        ::KillTimer(nullptr, timer);
    }
    int AverageWidth() const {
        const gui::win32::WindowDc dc(hwnd);
        // Declared after the DC so that it is destroyed first, while the DC it was made with still
        // exists.
        const gui::win32::SelectedObject font(
            dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.get(), &tm);
        return tm.tmAveCharWidth;
    }
    // The middle of the row'th line on screen, at its left edge or far to the right.
    POINT At(int row, bool right) const {
        RECT r{};
        ::GetClientRect(hwnd, &r);
        return {right ? r.right - 3 : 0, 1 + row * LineHeight() + LineHeight() / 2};
    }
    void Post(UINT msg, WPARAM wp, POINT pt) {
        ::PostMessageW(hwnd, msg, wp, MAKELPARAM(pt.x, pt.y));
        // The message goes through the queue like real input, and pumping here means its effect
        // can be checked as soon as Post returns.
        gui::win32::DriverPump();
    }
    static std::string Lines(int from, int count) {
        std::string text;
        // The second argument is a count, not an end: Lines(200, 1) is "200\r\n". As each line
        // ends in a break, the view shows one more, empty line after them.
        for (int i = from; i < from + count; ++i)
            text += std::to_string(i) + "\r\n";
        return text;
    }

    TestWindow* w = nullptr;
    HWND hwnd = nullptr;
};

// "one two\r\nthree four\r\nfive": lines start at 0, 9 and 21; the text ends at 25.
constexpr const char* kThreeLines = "one two\r\nthree four\r\nfive";

TEST_F(TextView, KeyboardMovesAndSelects) {
    struct Row {
        const char* name;
        const char* text;
        DWORD caret;
        std::vector<std::string> keys;
        Selection expected;
    };
    const std::string grid = "aaaa\r\naaaa\r\naa"; // lines at 0, 6 and 12
    // Ctrl+Shift+Right takes the space after the word too, so it ends at 4. Ctrl+Left from 19 goes
    // to 15 and then 9. In the grid, column 3 doesn't fit the last line, so the second Down stops
    // at its end, 14; Up then lands on 9 and not 8, because the wanted column is still 3.
    const Row rows[] = {
        {"Shift+Right twice", kThreeLines, 0, {"Shift+Right", "Shift+Right"}, {0, 2}},
        {"Ctrl+Shift+Right takes a word", kThreeLines, 0, {"Ctrl+Shift+Right"}, {0, 4}},
        {"Shift+End", kThreeLines, 4, {"Shift+End"}, {4, 7}},
        {"Shift+Home", kThreeLines, 13, {"Shift+Home"}, {9, 13}},
        {"Right steps over a line break", kThreeLines, 7, {"Right"}, {9, 9}},
        {"Shift+Left over a line break", kThreeLines, 9, {"Shift+Left"}, {7, 9}},
        {"Ctrl+Left by words", kThreeLines, 19, {"Ctrl+Left", "Ctrl+Left"}, {9, 9}},
        {"Ctrl+Shift+End", kThreeLines, 2, {"Ctrl+Shift+End"}, {2, 25}},
        {"Ctrl+Home", kThreeLines, 24, {"Ctrl+Home"}, {0, 0}},
        {"Left drops the selection at its start", kThreeLines, 4, {"Shift+End", "Left"}, {4, 4}},
        {"Ctrl+A", kThreeLines, 5, {"Ctrl+A"}, {0, 25}},
        {"Down keeps the column", grid.c_str(), 3, {"Down"}, {9, 9}},
        {"Down to a shorter line stops at its end", grid.c_str(), 3, {"Down", "Down"}, {14, 14}},
        {"Up returns to the column it started in", grid.c_str(), 3, {"Down", "Down", "Up"}, {9, 9}},
        {"Shift+Down selects to the next line", grid.c_str(), 1, {"Shift+Down"}, {1, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.text, row.caret, row.caret);
        for (const std::string& key : row.keys)
            Press(key);
        EXPECT_EQ(Sel(), row.expected);
        // Moving and selecting must leave the text as it was.
        EXPECT_EQ(w->area().Text(), row.text);
    }
}

TEST_F(TextView, EditingKeys) {
    struct Row {
        const char* name;
        const char* text;
        Selection start;
        std::vector<std::string> keys;
        const char* typed;
        const char* expected;
        DWORD caretAfter;
    };
    // Removing a break takes both of its characters: Backspace at 4 in "ab\r\ncd" leaves the caret
    // at 2. In the last row Down goes from 0 to 9 and End to 19, so the "s" leaves it at 20.
    const Row rows[] = {
        {"Backspace joins lines", "ab\r\ncd", {4, 4}, {"BS"}, "", "abcd", 2},
        {"Delete joins lines", "ab\r\ncd", {2, 2}, {"Delete"}, "", "abcd", 2},
        {"Return breaks the line", "abcd", {2, 2}, {"Return"}, "", "ab\r\ncd", 4},
        {"typing replaces the selection", "hello world", {6, 11}, {}, "there", "hello there", 11},
        {"Backspace removes the selection", "hello world", {5, 11}, {"BS"}, "", "hello", 5},
        {"typing after moving",
         kThreeLines,
         {0, 0},
         {"Down", "End"},
         "s",
         "one two\r\nthree fours\r\nfive",
         20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.text, row.start.first, row.start.second);
        for (const std::string& key : row.keys)
            Press(key);
        gui::testing::TypeText(w->area(), row.typed);
        EXPECT_EQ(w->area().Text(), row.expected);
        EXPECT_EQ(Sel(), Selection(row.caretAfter, row.caretAfter));
    }
}

// Ctrl+Z undoes the typing as one edit, and again redoes it; a new text has nothing to undo.
TEST_F(TextView, UndoAndRedo) {
    Start("x", 1, 1);
    EXPECT_FALSE(gui::testing::MenuItemEnabled(*w, "EditUndo"));
    gui::testing::TypeText(w->area(), "abc");
    ASSERT_EQ(w->area().Text(), "xabc");
    EXPECT_TRUE(gui::testing::MenuItemEnabled(*w, "EditUndo"));
    Press("Ctrl+Z");
    EXPECT_EQ(w->area().Text(), "x");
    // Typing replaced nothing, so undo leaves a bare caret at 1. The redo below selects the text
    // it puts back, 1 to 4.
    EXPECT_EQ(Sel(), Selection(1, 1));
    Press("Ctrl+Z");
    EXPECT_EQ(w->area().Text(), "xabc");
    EXPECT_EQ(Sel(), Selection(1, 4));
    w->area().SetText("new");
    // Lets the new text reach the control before it is asked directly whether it can undo.
    gui::testing::ProcessEvents(5);
    EXPECT_EQ(::SendMessageW(hwnd, EM_CANUNDO, 0, 0), FALSE);
    EXPECT_FALSE(gui::testing::MenuItemEnabled(*w, "EditUndo"));
}

TEST_F(TextView, CutAndPasteThroughTheClipboard) {
    struct Row {
        const char* cut;
        const char* paste;
    };
    const Row rows[] = {{"Ctrl+X", "Ctrl+V"}, {"Shift+Delete", "Shift+Insert"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cut);
        // Emptied for each row, so that the text found after the cut can't be left over from the
        // row before.
        gui::testing::SetClipboardText("");
        // Positions 4 to 8 hold "two " with its space. The cut leaves nine characters, and pasting
        // four at the end puts the caret at 13.
        Start("one two three", 4, 8);
        Press(row.cut);
        EXPECT_EQ(gui::testing::ClipboardText(), "two ");
        EXPECT_EQ(w->area().Text(), "one three");
        Press("Ctrl+End");
        Press(row.paste);
        EXPECT_EQ(w->area().Text(), "one threetwo ");
        EXPECT_EQ(Sel(), Selection(13, 13));
    }
}

TEST_F(TextView, CopyLeavesTheText) {
    for (const char* chord : {"Ctrl+C", "Ctrl+Insert"}) {
        SCOPED_TRACE(chord);
        gui::testing::SetClipboardText("");
        // The selection crosses a line break, which must come out as "\r\n": "two" is 4 to 6, the
        // break 7 and 8, and "thre" 9 to 12.
        Start(kThreeLines, 4, 13);
        Press(chord);
        EXPECT_EQ(gui::testing::ClipboardText(), "two\r\nthre");
        EXPECT_EQ(w->area().Text(), kThreeLines);
        EXPECT_EQ(Sel(), Selection(4, 13));
    }
}

TEST_F(TextView, PastedLineBreaksBecomeCrLf) {
    Start("", 0, 0);
    // One break of each kind, so four lines in all; the CRLF must not be counted twice.
    gui::testing::SetClipboardText("a\nb\rc\r\nd");
    Press("Ctrl+V");
    EXPECT_EQ(w->area().Text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(::SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0), 4);
}

TEST_F(TextView, ReadOnlyViewCopiesButChangesNothing) {
    // "one" is selected so that each of the keys below would have something to remove or replace.
    Start(kThreeLines, 0, 3);
    ::SendMessageW(hwnd, EM_SETREADONLY, TRUE, 0);
    // If the paste got through, "zz" would show up in the text. The copy at the end has to
    // overwrite it, which proves that copying still works.
    gui::testing::SetClipboardText("zz");
    for (const char* keys : {"Ctrl+V", "Ctrl+X", "Delete", "BS", "Return"})
        Press(keys);
    gui::testing::TypeText(w->area(), "q");
    EXPECT_EQ(w->area().Text(), kThreeLines);
    Press("Ctrl+A");
    Press("Ctrl+C");
    EXPECT_EQ(gui::testing::ClipboardText(), kThreeLines);
    EXPECT_FALSE(gui::testing::MenuItemEnabled(*w, "EditPaste"));
}

TEST_F(TextView, MouseSelects) {
    struct Step {
        UINT msg;
        int row;
        bool right;
        bool shift;
    };
    struct Row {
        const char* name;
        DWORD caret;
        std::vector<Step> steps;
        Selection expected;
    };
    // A click to the right of a line puts the caret before its break, so row 1 gives 19. The
    // double-click row sends the messages in the order Windows does, with the second press
    // arriving as WM_LBUTTONDBLCLK, and takes "three" without the space after it.
    const Row rows[] = {
        {"click past the end of a line",
         0,
         {{WM_LBUTTONDOWN, 1, true, false}, {WM_LBUTTONUP, 1, true, false}},
         {19, 19}},
        {"click at the start of a line",
         0,
         {{WM_LBUTTONDOWN, 2, false, false}, {WM_LBUTTONUP, 2, false, false}},
         {21, 21}},
        {"drag across a line break",
         0,
         {{WM_LBUTTONDOWN, 0, false, false},
          {WM_MOUSEMOVE, 1, true, false},
          {WM_LBUTTONUP, 1, true, false}},
         {0, 19}},
        {"Shift+click extends",
         4,
         {{WM_LBUTTONDOWN, 2, true, true}, {WM_LBUTTONUP, 2, true, true}},
         {4, 25}},
        {"double-click takes the word",
         0,
         {{WM_LBUTTONDOWN, 1, false, false},
          {WM_LBUTTONUP, 1, false, false},
          {WM_LBUTTONDBLCLK, 1, false, false},
          {WM_LBUTTONUP, 1, false, false}},
         {9, 14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(kThreeLines, row.caret, row.caret);
        for (const Step& step : row.steps) {
            // The flags tell which buttons are down at the time of the message, so the left button
            // is missing when it has just been released.
            const WPARAM buttons =
                (step.msg == WM_LBUTTONUP ? 0 : MK_LBUTTON) | (step.shift ? MK_SHIFT : 0);
            Post(step.msg, buttons, At(step.row, step.right));
        }
        EXPECT_EQ(Sel(), row.expected);
        // A view that kept the mouse captured after the release would go on taking mouse messages
        // meant for other windows.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(TextView, ContextMenuItemsDoTheirWork) {
    const struct {
        const char* name;
        bool readOnly;
        Selection start;
        wchar_t key;
        Selection selection;
        const char* text;
        const char* clipboard;
    } rows[] = {
        {"Select All", false, {2, 2}, L'a', {0, 25}, kThreeLines, "zz"},
        {"Copy", false, {0, 3}, L'c', {0, 3}, kThreeLines, "one"},
        {"Cut", false, {0, 4}, L't', {0, 0}, "two\r\nthree four\r\nfive", "one "},
        {"Delete", false, {0, 4}, L'd', {0, 0}, "two\r\nthree four\r\nfive", "zz"},
        {"Paste", false, {0, 3}, L'p', {2, 2}, "zz two\r\nthree four\r\nfive", "zz"},
        {"Undo after a paste", false, {0, 0}, L'u', {0, 0}, kThreeLines, "zz"},
        {"Cut is greyed in a read-only view", true, {0, 4}, L't', {0, 4}, kThreeLines, "zz"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start(kThreeLines, row.start.first, row.start.second);
        // Rows that neither copy nor cut expect to find this text still on the clipboard; the
        // Paste and Undo rows put it into the view.
        gui::testing::SetClipboardText("zz");
        // Undo needs an edit to take back, so this row first pastes "zz" at 0 through the same
        // menu.
        if (row.key == L'u')
            ChooseFromMenu(L'p');
        ::SendMessageW(hwnd, EM_SETREADONLY, row.readOnly, 0);
        // In the read-only row Cut is greyed, so the letter does nothing and the menu is closed by
        // the Escape in ChooseFromMenu.
        ChooseFromMenu(row.key);
        EXPECT_EQ(Sel(), row.selection);
        EXPECT_EQ(w->area().Text(), row.text);
        EXPECT_EQ(gui::testing::ClipboardText(), row.clipboard);
        ::SendMessageW(hwnd, EM_SETREADONLY, FALSE, 0);
    }
}

// A tab stretches to the next stop, eight average characters on, so a click anywhere in the gap
// lands beside the tab, not past the text after it.
TEST_F(TextView, TabsReachTheNextStop) {
    const int stop = 8 * AverageWidth();
    // With an average width of 7 the stop is 56 and the margin 2, so the three clicks land at x =
    // 16, 56 and 79: in the first quarter of the gap, just before its end, and well past the "X".
    const int margin = std::max(1, AverageWidth() / 3);
    const struct {
        const char* name;
        int x;
        DWORD caret;
    } rows[] = {
        {"early in the gap: before the tab", margin + stop / 4, 0},
        {"late in the gap: after the tab", margin + stop - 2, 1},
        {"past the stop: after the letter", margin + stop + 3 * AverageWidth(), 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start("\tX", 0, 0);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, {row.x, At(0, false).y});
        Post(WM_LBUTTONUP, 0, {row.x, At(0, false).y});
        EXPECT_EQ(Sel(), Selection(row.caret, row.caret));
    }
}

TEST_F(TextView, DraggingPastTheBottomScrolls) {
    Start(Lines(0, 100), 0, 0);
    RECT r{};
    ::GetClientRect(hwnd, &r);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, At(0, false));
    // The button is still down and the pointer is two lines below the view, so the view has to
    // scroll to keep up with the drag.
    Post(WM_MOUSEMOVE, MK_LBUTTON, {5, r.bottom + 2 * LineHeight()});
    const Selection dragged = Sel();
    EXPECT_GT(FirstLine(), 0);
    EXPECT_EQ(dragged.first, 0u);
    const auto lastShown = static_cast<WPARAM>(FirstLine() + static_cast<LRESULT>(Bar().nPage));
    EXPECT_GE(::SendMessageW(hwnd, EM_LINEFROMCHAR, dragged.second, 0) + 1,
              static_cast<LRESULT>(lastShown));
    Post(WM_LBUTTONUP, 0, {5, r.bottom + 2 * LineHeight()});
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TextView, ScrollBarAndWheel) {
    struct Row {
        const char* name;
        std::vector<std::pair<UINT, WPARAM>> messages;
        // The expected top line is worked out from the scroll bar and the system's wheel setting,
        // since the page size depends on the height of the font and the view.
        LRESULT (*expected)(const SCROLLINFO& bar, UINT wheelLines);
    };
    const Row rows[] = {
        {"line down",
         {{WM_VSCROLL, SB_LINEDOWN}},
         [](const SCROLLINFO&, UINT) -> LRESULT { return 1; }},
        {"page down",
         {{WM_VSCROLL, SB_PAGEDOWN}},
         [](const SCROLLINFO& bar, UINT) -> LRESULT { return bar.nPage; }},
        {"bottom",
         {{WM_VSCROLL, SB_BOTTOM}},
         [](const SCROLLINFO& bar, UINT) -> LRESULT {
             // The highest possible top line, with the last page filled: for a page of 10 it is
             // 100 - 10 + 1 = 91.
             return bar.nMax - static_cast<int>(bar.nPage) + 1;
         }},
        {"bottom, then a line up",
         {{WM_VSCROLL, SB_BOTTOM}, {WM_VSCROLL, SB_LINEUP}},
         [](const SCROLLINFO& bar, UINT) -> LRESULT {
             // One less than the bottom position, 90 for a page of 10.
             return bar.nMax - static_cast<int>(bar.nPage);
         }},
        {"top",
         {{WM_VSCROLL, SB_PAGEDOWN}, {WM_VSCROLL, SB_TOP}},
         [](const SCROLLINFO&, UINT) -> LRESULT { return 0; }},
        {"wheel towards the user",
         {{WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA))}},
         [](const SCROLLINFO&, UINT lines) -> LRESULT { return lines; }},
    };
    // Stays at 3 if the system doesn't supply a value. The wheel row turns by one notch, so it
    // should scroll by this many lines.
    UINT wheelLines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheelLines, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(Lines(0, 100), 0, 0);
        ASSERT_EQ(FirstLine(), 0);
        for (const auto& [msg, wp] : row.messages)
            Post(msg, wp, {0, 0});
        const SCROLLINFO bar = Bar();
        EXPECT_EQ(bar.nMax, 100); // 101 lines, the last one empty
        EXPECT_EQ(FirstLine(), row.expected(bar, wheelLines));
        // The scroll bar must agree with the line the view really shows first.
        EXPECT_EQ(bar.nPos, FirstLine());
        EXPECT_EQ(Sel(), Selection(0, 0)); // scrolling leaves the caret
    }
}

// A caret at the end follows the appended lines to the bottom; any other caret or selection,
// and the lines on screen with it, stay where the user left them.
TEST_F(TextView, AppendsMoveOnlyACaretAtTheEnd) {
    struct Row {
        const char* name;
        std::vector<std::string> keys;
        int pagesDown;
        bool follows;
    };
    // In the last row the selection touches the end of the text, but it is a selection and not a
    // bare caret, so it must not follow.
    const Row rows[] = {
        {"caret at the end", {"Ctrl+End"}, 0, true},
        {"caret at the start", {"Ctrl+Home"}, 0, false},
        {"scrolled away, caret at the start", {"Ctrl+Home"}, 2, false},
        {"selection in the middle", {"Ctrl+Home", "Down", "Shift+Down", "Shift+Right"}, 1, false},
        {"selection reaching the end", {"Ctrl+End", "Shift+Up"}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start("", 0, 0);
        w->area().AppendText(Lines(0, 200));
        // The lines must be in the control before the keys below move through them.
        gui::testing::ProcessEvents(5);
        for (const std::string& key : row.keys)
            Press(key);
        for (int i = 0; i < row.pagesDown; ++i)
            Post(WM_VSCROLL, SB_PAGEDOWN, {0, 0});
        // Taken after the keys and the scrolling, as the state the appends must not disturb.
        const Selection before = Sel();
        const LRESULT firstBefore = FirstLine();
        // A hundred separate appends with no events between them, so they may reach the control
        // together; the view must end up in the right place either way.
        for (int i = 200; i < 300; ++i)
            w->area().AppendText(Lines(i, 1));
        gui::testing::ProcessEvents(5);
        const auto length = static_cast<DWORD>(::GetWindowTextLengthW(hwnd));
        ASSERT_EQ(w->area().Text(), Lines(0, 300));
        if (row.follows) {
            const SCROLLINFO bar = Bar();
            EXPECT_EQ(Sel(), Selection(length, length));
            // Following means more than moving the caret: the last page has to be in view as well.
            EXPECT_EQ(FirstLine(), bar.nMax - static_cast<int>(bar.nPage) + 1);
        } else {
            EXPECT_EQ(Sel(), before);
            EXPECT_EQ(FirstLine(), firstBefore);
        }
    }
}

// A screen reader asks the window for its accessible object: it must find editable text that
// holds the area's lines, follows changes, and is marked read-only when the view is.
TEST_F(TextView, ScreenReadersReadItAsEditableText) {
    Start(kThreeLines, 0, 0);
    gui::win32::ComRef<IAccessible> object;
    ASSERT_EQ(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(object.put())),
              S_OK);
    // CHILDID_SELF asks about the object itself and not one of its children.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto value = [&] {
        // The caller owns the returned string, so it is copied by its stored length and then
        // freed; freeing null is allowed. A failed call gives an empty string.
        BSTR text = nullptr;
        std::wstring copy;
        if (SUCCEEDED(object->get_accValue(self, &text)) && text)
            copy.assign(text, ::SysStringLen(text));
        ::SysFreeString(text);
        return copy;
    };
    const auto state = [&] {
        VARIANT v{};
        object->get_accState(self, &v);
        return v.vt == VT_I4 ? v.lVal : 0;
    };

    VARIANT role{};
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    ASSERT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(value(), L"one two\r\nthree four\r\nfive");
    EXPECT_EQ(state() & STATE_SYSTEM_READONLY, 0);

    w->area().SetText("7\r\n");
    // Asked through the same object and without running events first, so the value must follow the
    // text at once.
    EXPECT_EQ(value(), L"7\r\n");
    ::SendMessageW(hwnd, EM_SETREADONLY, TRUE, 0);
    EXPECT_NE(state() & STATE_SYSTEM_READONLY, 0);

    // Named after the nearest caption above it, not one further up or one off to the side.
    const HWND parent = ::GetParent(hwnd);
    // The rectangle is turned from screen into parent coordinates, because a child window is
    // placed in those. Moving the view down to 100 makes room for the captions above it.
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    ::SetWindowPos(hwnd, nullptr, r.left, 100, r.right - r.left, 100, SWP_NOZORDER);
    const auto caption = [&](const wchar_t* text, int left, int top) {
        ::CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE, left, top, 60, 20, parent,
                          nullptr, nullptr, nullptr);
    };
    // Tops and heights decide the rows: this caption spans 40 to 60 and "Numbers" 70 to 90.
    // "Beside" reaches 95 and so is closer still, but it ends 10 pixels left of the view and must
    // be passed over.
    caption(L"Further up", r.left, 40);
    caption(L"Numbers", r.left + 10, 70);
    caption(L"Beside", r.left - 70, 75);
    BSTR name = nullptr;
    ASSERT_EQ(object->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Numbers");
    ::SysFreeString(name);
}

} // namespace
} // namespace win32_test
