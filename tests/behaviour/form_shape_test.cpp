// The form's shapes: as built, after activation, after each distribution button, after Clear.
#include "fixture.h"

#include "gui/window.h"

namespace vardelume::testing {
namespace {

const FormShape kUniformFresh{.btn = 1,
                              .uniformChosen = true,
                              .gaussianChosen = false,
                              .layout = form_actions::FormLayout::Uniform,
                              .low = "",
                              .high = "",
                              .count = "1",
                              .output = "",
                              .focus = "LowFld"};
const FormShape kGaussianFresh{.btn = 2,
                               .uniformChosen = false,
                               .gaussianChosen = true,
                               .layout = form_actions::FormLayout::Gaussian,
                               .low = "",
                               .high = "",
                               .count = "1",
                               .output = "",
                               .focus = "repsFld"};

TEST(MainWindowBuild, StartsInItsBuiltStateWithNoHandlerRun) {
    Window1& w = shared::Window1(); // built; not yet shown or activated
    EXPECT_EQ(w.btn, sampling::DistributionKind::None);
    EXPECT_TRUE(w.UBtn().Value());
    EXPECT_FALSE(w.GBtn().Value());
    EXPECT_TRUE(w.uText().Visible());
    EXPECT_FALSE(w.gText().Visible());
    for (gui::Control* c : {&w.lowTxt(), &w.LowFld(), &w.highTxt(), &w.HighFld()})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(w.repsFld().Text(), "1");
    EXPECT_EQ(w.RandomFld().Text(), "");
    EXPECT_TRUE(w.cTxt().Visible());
    EXPECT_EQ(w.Controls().size(), 20u);
    EXPECT_EQ(w.uText().Text(), "Uniform distribution\r\nof integers");
    EXPECT_EQ(w.gText().Text(), "Distribution with mean = 0\r\nand standard deviation = 1");
    CloseAllWindows();
}

// Both buttons ask for the default mark; only Calculate, the first, is drawn with it.
TEST_F(MainWindowTest, OnlyTheFirstDefaultButtonShowsTheMark) {
    EXPECT_TRUE(drive::ShowsDefaultMark(form().CalcBtn()));
    EXPECT_FALSE(drive::ShowsDefaultMark(form().ClearBtn()));
}

TEST_F(MainWindowTest, ActivationBringsTheUniformShape) {
    EXPECT_EQ(ShapeOf(form()), kUniformFresh);
}

TEST_F(MainWindowTest, FieldLimits) {
    EXPECT_EQ(drive::MaxLength(form().LowFld()), 6);
    EXPECT_EQ(drive::MaxLength(form().HighFld()), 6);
    EXPECT_EQ(drive::MaxLength(form().repsFld()), 5);
    EXPECT_EQ(drive::MaxLength(form().RandomFld()), 0);
    TypeInto(form().LowFld(), "12345678");
    EXPECT_EQ(form().LowFld().Text(), "123456");
    form().repsFld().SetText("");
    TypeInto(form().repsFld(), "1234567");
    EXPECT_EQ(form().repsFld().Text(), "12345");
}

TEST_F(MainWindowTest, DistributionButtonsSwitchShapeAndDiscardTheRequest) {
    TypeInto(form().LowFld(), "1");
    TypeInto(form().HighFld(), "6");
    form().repsFld().SetText("4");
    EXPECT_TRUE(Calculate().empty());
    ASSERT_EQ(Lines(form().RandomFld().Text()).size(), 4u);

    drive::Click(form().GBtn());
    EXPECT_EQ(ShapeOf(form()), kGaussianFresh);

    drive::Click(form().UBtn());
    EXPECT_EQ(ShapeOf(form()), kUniformFresh);
}

TEST_F(MainWindowTest, UniformButtonResetsEvenWhenAlreadyInForce) {
    TypeInto(form().LowFld(), "3");
    form().repsFld().SetText("9");
    form().UBtn_Action(form().UBtn());
    EXPECT_EQ(ShapeOf(form()), kUniformFresh);
}

TEST_F(MainWindowTest, ClearFromTheGaussianShapeRestoresUniform) {
    drive::Click(form().GBtn());
    form().repsFld().SetText("3");
    EXPECT_TRUE(Calculate().empty());
    ASSERT_EQ(Lines(form().RandomFld().Text()).size(), 3u);
    drive::Click(form().ClearBtn());
    EXPECT_EQ(ShapeOf(form()), kUniformFresh);
}

TEST_F(MainWindowTest, ClearInTheUniformShapeEmptiesTheFields) {
    TypeInto(form().LowFld(), "2");
    TypeInto(form().HighFld(), "9");
    EXPECT_TRUE(Calculate().empty());
    drive::Click(form().ClearBtn());
    EXPECT_EQ(ShapeOf(form()), kUniformFresh);
}

// Coming back to the window resets the count and the focus but keeps numbers and bounds.
TEST_F(MainWindowTest, ReturningToTheWindowKeepsNumbersAndBounds) {
    TypeInto(form().LowFld(), "1");
    TypeInto(form().HighFld(), "6");
    form().repsFld().SetText("5");
    EXPECT_TRUE(Calculate().empty());
    const std::string drawn = form().RandomFld().Text();
    form().repsFld().SetText("7");
    ASSERT_TRUE(drive::LeaveAndReturn(form())) << "the window did not become active again";
    FormShape expected = kUniformFresh;
    expected.low = "1";
    expected.high = "6";
    expected.output = drawn;
    EXPECT_EQ(ShapeOf(form()), expected);
}

// After a return the form shows the distribution Calculate will draw: the uniform one.
TEST_F(MainWindowTest, ReturningAfterGaussianShowsUniformAgain) {
    drive::Click(form().GBtn());
    ASSERT_TRUE(drive::LeaveAndReturn(form())) << "the window did not become active again";
    EXPECT_EQ(ShapeOf(form()), kUniformFresh);
    TypeInto(form().LowFld(), "0");
    TypeInto(form().HighFld(), "2");
    EXPECT_TRUE(Calculate().empty());
    const std::vector<std::string> lines = Lines(form().RandomFld().Text());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0] == "0" || lines[0] == "1" || lines[0] == "2") << lines[0];
}

} // namespace
} // namespace vardelume::testing
