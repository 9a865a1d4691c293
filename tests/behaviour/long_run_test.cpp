// Long runs: exact text, and what happens when the user acts at a yield point mid-run.
#include "fixture.h"

#include <functional>

namespace vardelume::testing {
namespace {

constexpr int kLongRun = 99999;

class LongRunTest : public MainWindowTest {
  protected:
    void StartUniformRun(int count) {
        form().LowFld().SetText("10");
        form().HighFld().SetText("99");
        form().repsFld().SetText(std::to_string(count));
    }
    // Runs `action` at the first yield point after the next run has put lines in the output
    // area, as a user acting mid-run would.
    void AtYieldPoint(std::function<void()> action) {
        drive::AtEachYieldPoint([this, a = std::move(action)] {
            if (form().RandomFld().Text().empty())
                return;
            drive::AtEachYieldPoint(nullptr);
            a();
        });
    }
    void TearDown() override {
        drive::AtEachYieldPoint(nullptr);
        MainWindowTest::TearDown();
    }

    static void ExpectTwoDigitLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            ASSERT_EQ(line.size(), 2u) << line;
            ASSERT_TRUE(line[0] >= '1' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9');
        }
    }
};

TEST_F(LongRunTest, FullRunTextIsExact) {
    StartUniformRun(kLongRun);
    EXPECT_TRUE(Calculate().empty());
    const std::string text = form().RandomFld().Text();
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kLongRun) * 4);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLongRun));
    ExpectTwoDigitLines(lines);
}

// Clear empties the output mid-run; the run goes on and appends its remaining lines to it.
TEST_F(LongRunTest, ClearAtAYieldPointKeepsTheRunGoing) {
    StartUniformRun(kLongRun);
    std::size_t linesAtClear = 0;
    AtYieldPoint([&] {
        linesAtClear = Lines(form().RandomFld().Text()).size();
        drive::Click(form().ClearBtn());
        EXPECT_EQ(form().RandomFld().Text(), "");
        EXPECT_EQ(form().LowFld().Text(), "");
    });
    EXPECT_TRUE(Calculate().empty());
    ASSERT_GT(linesAtClear, 0u);
    const std::vector<std::string> lines = Lines(form().RandomFld().Text());
    EXPECT_EQ(lines.size(), kLongRun - linesAtClear);
    ExpectTwoDigitLines(lines);
}

// Text the user types into the output area mid-run stays, and the run's lines follow it.
TEST_F(LongRunTest, UserEditAtAYieldPointStays) {
    StartUniformRun(2000);
    std::string atEdit;
    AtYieldPoint([&] {
        form().RandomFld().AppendText("note\r\n");
        atEdit = form().RandomFld().Text();
    });
    EXPECT_TRUE(Calculate().empty());
    const std::string text = form().RandomFld().Text();
    ASSERT_FALSE(atEdit.empty());
    EXPECT_EQ(text.substr(0, atEdit.size()), atEdit);
    std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines.size(), 2001u);
}

// A distribution change mid-run empties the output and resets the form; the run under way
// keeps its kind and bounds.
TEST_F(LongRunTest, DistributionChangeAtAYieldPoint) {
    StartUniformRun(kLongRun);
    AtYieldPoint([&] { drive::Click(form().GBtn()); });
    EXPECT_TRUE(Calculate().empty());
    EXPECT_EQ(form().btn, sampling::DistributionKind::Gaussian);
    const std::vector<std::string> lines = Lines(form().RandomFld().Text());
    EXPECT_LT(lines.size(), static_cast<std::size_t>(kLongRun));
    ExpectTwoDigitLines(lines);
}

// Closing the window mid-run stops the run and quits cleanly.
TEST_F(LongRunTest, ClosingTheWindowMidRunQuits) {
    StartUniformRun(kLongRun);
    AtYieldPoint([&] { drive::CloseByUser(form()); });
    drive::Click(form().CalcBtn());
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
}

} // namespace
} // namespace vardelume::testing
