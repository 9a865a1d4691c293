// What a screen reader reads of the output area through the toolkit's accessible text
// interface: the text, its lines, the caret and the selection, where a character is drawn and
// which one is at a point.
#include "qt_driver_access.h"
#include "test_window.h"

#include "gui/testing/driver.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace qt_test {
namespace {

using backend_test::BackendTest;
using gui::qt::driver::WidgetOf;
namespace drive = gui::testing;

TEST_F(BackendTest, ScreenReadersReadTheOutputAreaLineByLine) {
    gui::Control& area = window().area();
    area.SetText("");
    area.AppendText("1\r\n-22\r\n");
    area.AppendText("333");
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::ShownLength(area) == 11; }, 5000));
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(WidgetOf(area));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->role(), QAccessible::EditableText);
    EXPECT_TRUE(object->state().multiLine);
    EXPECT_TRUE(object->state().editable);
    QAccessibleTextInterface* text = object->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 11);
    EXPECT_EQ(text->text(0, 11), QStringLiteral("1\r\n-22\r\n333"));
    EXPECT_EQ(text->text(3, 6), QStringLiteral("-22"));

    struct Row {
        int offset;
        const char* at;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {0, "1\r\n", "", "-22\r\n"},    {2, "1\r\n", "", "-22\r\n"}, {3, "-22\r\n", "1\r\n", "333"},
        {7, "-22\r\n", "1\r\n", "333"}, {8, "333", "-22\r\n", ""},   {11, "333", "-22\r\n", ""},
    };
    for (const Row& row : rows) {
        int start = 0, end = 0;
        EXPECT_EQ(text->textAtOffset(row.offset, QAccessible::LineBoundary, &start, &end),
                  QString::fromLatin1(row.at))
            << "at " << row.offset;
        EXPECT_EQ(text->textBeforeOffset(row.offset, QAccessible::LineBoundary, &start, &end),
                  QString::fromLatin1(row.before))
            << "before " << row.offset;
        EXPECT_EQ(text->textAfterOffset(row.offset, QAccessible::LineBoundary, &start, &end),
                  QString::fromLatin1(row.after))
            << "after " << row.offset;
    }
    int start = -1, end = -1;
    text->textAtOffset(5, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 8);

    drive::SelectAll(area);
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 11);
    text->setCursorPosition(4);
    EXPECT_EQ(text->cursorPosition(), 4);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(drive::Selection(area), (std::pair<std::size_t, std::size_t>{4, 4}));

    // The character drawn at a place is the one found there, line by line.
    for (const int offset : {0, 4, 9}) {
        const QRect drawn = text->characterRect(offset);
        ASSERT_TRUE(drawn.isValid()) << offset;
        EXPECT_EQ(text->offsetAtPoint(drawn.center() - QPoint(drawn.width() / 4, 0)), offset)
            << offset;
    }
}

// A screen reader's (or dictation's) edit is the user's own: its line breaks are the area's, the
// caret ends after it, Ctrl+Z takes it back (and selects what it had replaced, as after the
// user's own), and a read-only area offers no editing.
TEST_F(BackendTest, ScreenReadersEditTheOutputAreaAsTheUserDoes) {
    gui::Control& area = window().area();
    area.SetText("12\r\n34");
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(WidgetOf(area));
    ASSERT_NE(object, nullptr);
    QAccessibleEditableTextInterface* editable = object->editableTextInterface();
    ASSERT_NE(editable, nullptr);

    struct Step {
        const char* what;
        std::function<void()> edit;
        const char* text;
        std::pair<std::size_t, std::size_t> selection;
    };
    const Step steps[] = {
        {"insert", [&] { editable->insertText(2, QStringLiteral("x")); }, "12x\r\n34", {3, 3}},
        {"delete", [&] { editable->deleteText(1, 0); }, "2x\r\n34", {0, 0}},
        {"replace with a line break",
         [&] { editable->replaceText(0, 2, QStringLiteral("a\nb")); },
         "a\r\nb\r\n34",
         {4, 4}},
        {"an empty delete", [&] { editable->deleteText(3, 3); }, "a\r\nb\r\n34", {4, 4}},
        {"Ctrl+Z", [&] { drive::PressShortcut(window(), &area, "Ctrl+Z"); }, "2x\r\n34", {0, 2}},
    };
    for (const Step& step : steps) {
        step.edit();
        EXPECT_EQ(area.Text(), step.text) << step.what;
        EXPECT_EQ(drive::Selection(area), step.selection) << step.what;
    }

    drive::SetReadOnly(area, true);
    EXPECT_EQ(object->editableTextInterface(), nullptr);
    drive::SetReadOnly(area, false);
}

} // namespace
} // namespace qt_test
