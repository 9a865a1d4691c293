// The Qt output area's own way of showing a long list: appends wait aside and are shown at the
// next event pass.
#include "test_window.h"

#include "gui/testing/driver.h"

#include <string>

namespace qt_test {
namespace {

using backend_test::BackendTest;
using backend_test::CopiedFromTheArea;
namespace drive = gui::testing;

// A long list waits aside while it is appended, each line costing its own length, and the
// area shows it in one piece at the next event pass, so the window keeps painting and answering
// between passes; its text is exact throughout, and a click in the area hands the user all of
// it at once.
TEST_F(BackendTest, ALongListIsShownAtTheNextPassAndIsWholeForTheUser) {
    constexpr int kLines = 120'000;
    std::string expected;
    for (int i = 1; i <= kLines; ++i)
        expected += "+0." + std::to_string(100000 + i) + "\r\n";
    gui::Control& area = window().area();
    area.SetText("");
    area.AppendText(expected);
    EXPECT_EQ(drive::ShownLength(area), 0U);
    EXPECT_EQ(area.Text(), expected);

    drive::Click(area);
    EXPECT_EQ(drive::ShownLength(area), expected.size());
    EXPECT_EQ(area.Text(), expected);

    area.SetText("");
    for (std::size_t piece = 0; piece < 4; ++piece)
        area.AppendText(
            std::string_view(expected).substr(piece * expected.size() / 4, expected.size() / 4));
    EXPECT_EQ(drive::ShownLength(area), 0U);
    EXPECT_TRUE(
        drive::WaitUntil([&] { return drive::ShownLength(area) == expected.size(); }, 5000));
    EXPECT_EQ(CopiedFromTheArea(window()), expected);
}

} // namespace
} // namespace qt_test
