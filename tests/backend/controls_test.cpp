// Buttons, radio buttons, the canvas, hidden controls, the menu bar and its edit commands.
#include "test_window.h"

#include "gui/dialogs.h"
#include "gui/testing/driver.h"

#include <string>
#include <utility>
#include <vector>

namespace backend_test {
namespace {

namespace drive = gui::testing;
using Key = drive::SpecialKey;

TEST_F(BackendTest, PushButtonActsOnClick) {
    drive::Click(window().go());
    EXPECT_EQ(window().actions, std::vector<std::string>{"Go"});
}

TEST_F(BackendTest, RadioButtonsExcludeWithinTheirGroupAndActOnlyForTheUser) {
    TestWindow& w = window();
    EXPECT_TRUE(w.one().Value());
    EXPECT_TRUE(w.three().Value()) << "another container, so not excluded";
    drive::Click(w.two());
    EXPECT_FALSE(w.one().Value());
    EXPECT_TRUE(w.two().Value());
    EXPECT_TRUE(w.three().Value());
    EXPECT_EQ(w.actions, std::vector<std::string>{"Two"});

    w.one().SetValue(true);
    drive::ProcessEvents(20);
    EXPECT_TRUE(w.one().Value());
    EXPECT_FALSE(w.two().Value());
    w.one().SetValue(false);
    EXPECT_FALSE(w.one().Value());
    EXPECT_FALSE(w.two().Value());
    EXPECT_EQ(w.actions, std::vector<std::string>{"Two"})
        << "the program's own choice raised an action";

    drive::Click(w.one());
    drive::PressKey(w.one(), Key::Down); // the keyboard chooses within the group
    EXPECT_TRUE(w.two().Value());
    EXPECT_TRUE(w.two().HasFocus());
    drive::Click(w.two());
    EXPECT_EQ(w.actions, (std::vector<std::string>{"Two", "One", "Two", "Two"}))
        << "every click on a radio button is reported, chosen already or not";
}

TEST_F(BackendTest, CanvasReportsPointerAndPresses) {
    TestWindow& w = window();
    w.announcePresses = true;
    drive::PointerEnter(w.picture());
    EXPECT_EQ(w.enters, 1);
    drive::PointerLeave(w.picture());
    EXPECT_EQ(w.exits, 1);
    const auto boxes = drive::CollectMessageBoxes([&] { drive::Click(w.picture()); });
    EXPECT_EQ(w.canvasPresses, (std::vector<std::pair<int, int>>{{20, 15}})); // the centre
    EXPECT_EQ(boxes, (std::vector<std::string>{"Pressed at 20,15"}));
}

// A press on a control that ignores it travels on to its parents: the window hears it once.
TEST_F(BackendTest, WindowHearsKeysAndPressesOnceEach) {
    TestWindow& w = window();
    w.windowEvents = true;
    drive::KeyInWindow(w, U'q');
    EXPECT_EQ(w.windowKeys, std::vector<std::string>{"q"});
    drive::TypeChar(w.count(), U'7');
    EXPECT_EQ(w.keys, std::vector<std::string>{"7"});
    EXPECT_EQ(w.windowKeys, (std::vector<std::string>{"q", "7"}));

    drive::MouseDownInWindow(w, 15, 180);  // on the label
    drive::MouseDownInWindow(w, 315, 255); // on the window itself
    drive::Click(w.picture());
    EXPECT_EQ(w.canvasPresses, (std::vector<std::pair<int, int>>{{20, 15}}));
    EXPECT_EQ(w.windowPresses,
              (std::vector<std::pair<int, int>>{{15, 180}, {315, 255}, {120, 235}}));
}

TEST_F(BackendTest, MenuBarShowsDrawnEntriesInOrder) {
    EXPECT_EQ(
        drive::MenuTexts(window()),
        (std::vector<std::string>{"File", "  Quit", "Edit", "  Undo", "  -", "  Cut", "  Copy",
                                  "  Paste", "  Clear", "  About Q&A", "Tools", "  Mark"}));
}

TEST_F(BackendTest, MenuItemsFollowTheFocusedTextControl) {
    TestWindow& w = window();
    w.count().SetText("abc");
    w.count().SetFocus();
    drive::SetClipboardText("9");
    EXPECT_TRUE(drive::MenuItemEnabled(w, "EditPaste"));
    EXPECT_FALSE(drive::MenuItemEnabled(w, "EditCopy")) << "nothing selected";
    drive::SelectAll(w.count()); // a field's key handler takes Ctrl+A as any other key
    EXPECT_TRUE(drive::MenuItemEnabled(w, "EditCopy"));
    drive::ChooseMenuItem(w, "EditCopy");
    EXPECT_EQ(drive::ClipboardText(), "abc");

    drive::SetClipboardText("9");
    drive::ChooseMenuItem(w, "EditPaste");
    EXPECT_EQ(w.count().Text(), "9");
    EXPECT_TRUE(drive::MenuItemEnabled(w, "EditUndo"));
    drive::ChooseMenuItem(w, "EditUndo");
    EXPECT_EQ(w.count().Text(), "abc");

    drive::SelectAll(w.count());
    drive::ChooseMenuItem(w, "EditClear");
    EXPECT_EQ(w.count().Text(), "");
    w.go().SetFocus();
    EXPECT_FALSE(drive::MenuItemEnabled(w, "EditPaste")) << "no text control focused";
    drive::ChooseMenuItem(w, "Mark");
    EXPECT_EQ(w.marks, 1);
}

// The Edit commands the menu offers for each state of a text control, as the layer's rule has
// it (edit_commands.h); a read-only control offers Copy alone, and no Undo even where the
// toolkit's control would still take its last edit back.
struct OfferedCommands {
    bool undo, cut, copy, paste, clear;
};

struct EditMenuRow {
    const char* name;
    gui::Control& (TestWindow::*control)() const;
    bool readOnly;
    bool selectAll;
    const char* clipboard;
    OfferedCommands offered;
};

const EditMenuRow kEditMenuRows[] = {
    {"field with an edit", &TestWindow::count, false, false, "9", {1, 0, 0, 1, 0}},
    {"field with a selection", &TestWindow::count, false, true, "", {1, 1, 1, 0, 1}},
    {"read-only field with a selection", &TestWindow::count, true, true, "9", {0, 0, 1, 0, 0}},
    {"read-only field", &TestWindow::count, true, false, "9", {0, 0, 0, 0, 0}},
    {"area with a selection", &TestWindow::area, false, true, "9", {1, 1, 1, 1, 1}},
    {"read-only area with a selection", &TestWindow::area, true, true, "", {0, 0, 1, 0, 0}},
    {"read-only area", &TestWindow::area, true, false, "9", {0, 0, 0, 0, 0}},
};

TEST_F(BackendTest, EditMenuOffersWhatTheFocusedTextControlAllows) {
    TestWindow& w = window();
    for (const EditMenuRow& row : kEditMenuRows) {
        SCOPED_TRACE(row.name);
        gui::Control& control = (w.*row.control)();
        control.SetText("");
        drive::TypeText(control, "ab"); // an edit to take back
        ASSERT_EQ(control.Text(), "ab");
        if (row.selectAll)
            drive::SelectAll(control);
        drive::SetReadOnly(control, row.readOnly);
        drive::SetClipboardText(row.clipboard);
        EXPECT_EQ(drive::MenuItemEnabled(w, "EditUndo"), row.offered.undo);
        EXPECT_EQ(drive::MenuItemEnabled(w, "EditCut"), row.offered.cut);
        EXPECT_EQ(drive::MenuItemEnabled(w, "EditCopy"), row.offered.copy);
        EXPECT_EQ(drive::MenuItemEnabled(w, "EditPaste"), row.offered.paste);
        EXPECT_EQ(drive::MenuItemEnabled(w, "EditClear"), row.offered.clear);
        // The shortcuts are the menu's: what it does not offer changes nothing.
        for (const char* chord : {"Ctrl+Z", "Ctrl+X", "Ctrl+V"})
            drive::PressShortcut(w, &control, chord);
        if (row.readOnly) {
            EXPECT_EQ(control.Text(), "ab");
        }
        drive::SetReadOnly(control, false);
    }
    w.go().SetFocus();
    for (const char* item : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        EXPECT_FALSE(drive::MenuItemEnabled(w, item)) << item << " with a button focused";
}

// A hidden control takes no click, and hiding the focused control moves the focus on in the tab
// order, past the hidden ones.
TEST_F(BackendTest, HiddenControlsTakeNoClickAndNoFocus) {
    TestWindow& w = window();
    w.go().SetVisible(false);
    EXPECT_FALSE(w.go().Visible());
    drive::Click(w.go());
    EXPECT_TRUE(w.actions.empty());
    w.count().SetFocus();
    ASSERT_TRUE(w.count().HasFocus());
    w.count().SetVisible(false);
    EXPECT_FALSE(w.count().HasFocus());
    EXPECT_EQ(drive::FocusedControl(w), &w.three()) << "Go, next in the tab order, is hidden";
    w.go().SetVisible(true);
    drive::Click(w.go());
    EXPECT_EQ(w.actions, std::vector<std::string>{"Go"});
}

TEST_F(BackendTest, PasteIsOfferedOnlyWithTextOnTheClipboard) {
    window().count().SetFocus();
    drive::SetClipboardText("");
    EXPECT_FALSE(drive::MenuItemEnabled(window(), "EditPaste")) << "nothing to paste";
    drive::SetClipboardText("9");
    EXPECT_TRUE(drive::MenuItemEnabled(window(), "EditPaste"));
}

} // namespace
} // namespace backend_test
