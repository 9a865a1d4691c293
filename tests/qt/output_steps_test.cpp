// The Qt output area's own way of showing a long list: a step per frame, so the window keeps
// painting and answering.
#include "test_window.h"

#include "gui/testing/driver.h"

#include <string>

namespace qt_test {
namespace {

using backend_test::BackendTest;
using backend_test::CopiedFromTheArea;
namespace drive = gui::testing;

// A long list reaches the widget a step per frame, so the window keeps painting and answering;
// its text is exact at every step, and a click in the area hands the user all of it at once.
TEST_F(BackendTest, ALongListIsShownInStepsAndIsWholeForTheUser) {
    constexpr int kLines = 120'000;
    std::string expected;
    for (int i = 1; i <= kLines; ++i)
        expected += "+0." + std::to_string(100000 + i) + "\r\n";
    // The widget counts each line break as one character.
    const std::size_t wholeInWidget = expected.size() - kLines;
    gui::Control& area = window().area();
    area.SetText("");
    area.AppendText(expected);
    EXPECT_EQ(drive::ShownLength(area), 0U);

    drive::ProcessEvents(0);
    const std::size_t afterOnePass = drive::ShownLength(area);
    EXPECT_GT(afterOnePass, 0U);
    EXPECT_LT(afterOnePass, wholeInWidget);
    EXPECT_EQ(area.Text(), expected);

    drive::Click(area);
    EXPECT_EQ(drive::ShownLength(area), wholeInWidget);
    EXPECT_EQ(area.Text(), expected);

    area.SetText("");
    area.AppendText(expected);
    EXPECT_TRUE(drive::WaitUntil([&] { return drive::ShownLength(area) == wholeInWidget; }, 20000));
    EXPECT_EQ(CopiedFromTheArea(window()), expected);
}

} // namespace
} // namespace qt_test
