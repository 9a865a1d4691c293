// Calculate: the advisories in their order, uniform and Gaussian listings, the count rules.
#include "fixture.h"

#include "gui/dialogs.h"

#include <regex>

namespace vardelume::testing {
namespace {

struct AdvisoryCase {
    const char* name;
    std::int64_t kind;
    const char* low;
    const char* high;
    const char* count;
    const char* message; // nullptr: no message
    bool beep;
};

const AdvisoryCase kAdvisories[] = {
    {"NoDistribution", 0, "1", "6", "3",
     "Please select the type of distribution to randomly sample.", false},
    {"BothBoundsEmpty", 1, "", "", "3", "Enter lowest random number allowed.", true},
    {"LowEmptyCountZero", 1, "", "6", "0", "Enter lowest random number allowed.", true},
    {"HighEmpty", 1, "1", "", "3", "Enter highest random number allowed.", true},
    {"LowNegative", 1, "-1", "6", "3", "Low value cannot be less than 0.", true},
    {"BoundsTooClose", 1, "5", "6", "3", "High value must be higher than low value by \u2265 2.",
     true},
    {"BoundsReversed", 1, "9", "3", "3", "High value must be higher than low value by \u2265 2.",
     true},
    {"CountZero", 1, "1", "6", "0", nullptr, false},
    {"CountEmpty", 1, "1", "6", "", nullptr, false},
    {"GaussianCountNegative", 2, "", "", "-4", nullptr, false},
    {"UnknownKind", 7, "1", "6", "3", nullptr, false},
};

class AdvisoryTest : public MainWindowTest,
                     public ::testing::WithParamInterface<AdvisoryCase> {};

// The fields are set directly, as a paste would, so that texts the key filter keeps out are
// judged by Calculate as well. Every case leaves the output area empty.
TEST_P(AdvisoryTest, ShowsOneAdvisoryOrNothing) {
    const AdvisoryCase& c = GetParam();
    form().RandomFld().SetText("old numbers\r\n");
    form().btn = sampling::DistributionKind{c.kind};
    form().LowFld().SetText(c.low);
    form().HighFld().SetText(c.high);
    form().repsFld().SetText(c.count);
    const long beeps = gui::BeepCount();
    const std::vector<std::string> boxes = Calculate();
    if (c.message)
        EXPECT_EQ(boxes, std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gui::BeepCount() - beeps, c.beep ? 1 : 0);
    EXPECT_EQ(form().RandomFld().Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Calculate, AdvisoryTest, ::testing::ValuesIn(kAdvisories),
                         [](const ::testing::TestParamInfo<AdvisoryCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(MainWindowTest, UniformListsCountWholeNumbersInRange) {
    TypeInto(form().LowFld(), "5");
    TypeInto(form().HighFld(), "7");
    form().repsFld().SetText("");
    TypeInto(form().repsFld(), "200");
    EXPECT_TRUE(Calculate().empty());
    const std::vector<std::string> lines = Lines(form().RandomFld().Text());
    ASSERT_EQ(lines.size(), 200u);
    bool seen[3] = {};
    for (const std::string& line : lines) {
        ASSERT_TRUE(line == "5" || line == "6" || line == "7") << line;
        seen[line[0] - '5'] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(MainWindowTest, GaussianListsSignedSixPlaceNumbers) {
    drive::Click(form().GBtn());
    form().repsFld().SetText("");
    TypeInto(form().repsFld(), "50");
    EXPECT_TRUE(Calculate().empty());
    const std::vector<std::string> lines = Lines(form().RandomFld().Text());
    ASSERT_EQ(lines.size(), 50u);
    const std::regex format(R"([+-]([1-9][0-9]*)?\.[0-9]{6})");
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, format)) << line;
}

TEST_F(MainWindowTest, FractionalCountIsTruncated) {
    drive::Click(form().GBtn());
    form().repsFld().SetText("2.9");
    EXPECT_TRUE(Calculate().empty());
    EXPECT_EQ(Lines(form().RandomFld().Text()).size(), 2u);
}

TEST_F(MainWindowTest, SecondCalculateReplacesTheList) {
    TypeInto(form().LowFld(), "0");
    TypeInto(form().HighFld(), "9");
    form().repsFld().SetText("3");
    EXPECT_TRUE(Calculate().empty());
    form().repsFld().SetText("2");
    EXPECT_TRUE(Calculate().empty());
    EXPECT_EQ(Lines(form().RandomFld().Text()).size(), 2u);
}

// The handler leaves the form as it found it, focus included, after an advisory.
TEST_F(MainWindowTest, AdvisoryLeavesTheFieldsAsTheyWere) {
    TypeInto(form().LowFld(), "4");
    TypeInto(form().HighFld(), "5");
    form().repsFld().SetText("3");
    EXPECT_EQ(Calculate().size(), 1u);
    EXPECT_EQ(form().LowFld().Text(), "4");
    EXPECT_EQ(form().HighFld().Text(), "5");
    EXPECT_EQ(form().btn, sampling::DistributionKind::Uniform);
}

} // namespace
} // namespace vardelume::testing
