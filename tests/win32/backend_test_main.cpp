#include "gui/testing/driver.h"

#include "test_window.h"

#include <gtest/gtest.h>

// The toolkit starts once for the whole test program, before any window, as the program's entry
// point starts it.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gui::testing::InitToolkit(argc, argv);
    static win32_test::TestApplication app;
    app.Register();
    return RUN_ALL_TESTS();
}
