// Checks of the layer's contract that the Win32 backend keeps and the Qt backend does not yet:
// a click on a hidden button still acts there, and a message box does not give the activation
// back to its owner offscreen. They belong in tests/backend and move there once the Qt backend
// keeps them too.
#include "test_window.h"

#include "gui/dialogs.h"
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

TEST_F(BackendTest, MessageBoxReactivatesItsOwner) {
    const int before = window().activations;
    drive::CollectMessageBoxes([] { gui::ShowMessage("x"); });
    drive::ProcessEvents(50);
    EXPECT_TRUE(window().Active());
    EXPECT_GT(window().activations, before);
}

} // namespace
} // namespace win32_test
