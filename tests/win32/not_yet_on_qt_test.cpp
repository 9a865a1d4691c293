// Checks of the layer's contract that the Win32 backend keeps and the Qt backend does not yet:
// a click on a hidden button still acts there. They belong in tests/backend and move there once
// the Qt backend keeps them too.
#include "test_window.h"

#include "gui/testing/driver.h"

#include <gtest/gtest.h>

namespace win32_test {
namespace {

using backend_test::BackendTest;
using backend_test::TestWindow;
namespace drive = gui::testing;

TEST_F(BackendTest, HiddenControlsTakeNoClickAndNoFocus) {
    TestWindow& w = window();
    w.go().SetVisible(false);
    EXPECT_FALSE(w.go().Visible());
    drive::Click(w.go());
    EXPECT_TRUE(w.actions.empty());
    w.count().SetFocus();
    w.count().SetVisible(false);
    EXPECT_FALSE(w.count().HasFocus());
}

} // namespace
} // namespace win32_test
