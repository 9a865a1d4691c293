// The real toolkit first, then the tests, each with a fresh window.
#include "gui/testing/driver.h"
#include "test_window.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    gui::testing::InitToolkit(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    backend_test::RegisterTestApplication();
    return RUN_ALL_TESTS();
}
