// The behaviour suite's entry: the real toolkit, the application shell set up as start-up sets
// it up (application object, menu bar), then the tests, each with fresh windows.
#include "app/startup.h"
#include "fixture.h"

#include "gui/application.h"
#include "gui/testing/driver.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    gui::testing::InitToolkit(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    gui::testing::SetTimerDivisor(vardelume::testing::kTimerDivisor);
    vardelume::EarlyStartup();
    // Tests close every window between cases; the quit rule is checked by its own test.
    gui::SetQuitWhenNoWindowsRemain(false);
    return RUN_ALL_TESTS();
}
