// A check of the layer's contract that the Qt backend keeps and the Win32 backend does not yet:
// with empty text on the clipboard there is nothing to paste (Win32 still offers Paste). It
// belongs in tests/backend and moves there once the Win32 backend keeps it too.
#include "test_window.h"

#include "gui/testing/driver.h"

#include <gtest/gtest.h>

namespace qt_test {
namespace {

using backend_test::BackendTest;
namespace drive = gui::testing;

TEST_F(BackendTest, PasteIsOfferedOnlyWithTextOnTheClipboard) {
    window().count().SetFocus();
    drive::SetClipboardText("");
    EXPECT_FALSE(drive::MenuItemEnabled(window(), "EditPaste")) << "nothing to paste";
    drive::SetClipboardText("9");
    EXPECT_TRUE(drive::MenuItemEnabled(window(), "EditPaste"));
}

} // namespace
} // namespace qt_test
