// The banner, icon and citation pictures and the author credit.
#include "fixture.h"

#include "assets/pictures.h"

namespace vardelume::testing {
namespace {

TEST_F(MainWindowTest, CreditShowsOnlyWhileThePointerIsOverTheIcon) {
    EXPECT_TRUE(form().cTxt().Visible());
    drive::PointerEnter(form().Canvas2());
    EXPECT_TRUE(form().cTxt().Visible());
    drive::PointerLeave(form().Canvas2());
    EXPECT_FALSE(form().cTxt().Visible());
    drive::Click(form().ClearBtn());
    EXPECT_FALSE(form().cTxt().Visible());
    drive::PointerEnter(form().Canvas2());
    EXPECT_TRUE(form().cTxt().Visible());
}

// The dialog changes nothing of the form; coming back to the window afterwards is an
// activation like any other (count back to "1", focus in the low field).
TEST_F(MainWindowTest, CitationPictureShowsTheCitationAndChangesNothing) {
    TypeInto(form().LowFld(), "3");
    TypeInto(form().HighFld(), "8");
    form().repsFld().SetText("2");
    EXPECT_TRUE(Calculate().empty());
    const FormShape before = ShapeOf(form());
    const auto boxes = drive::CollectMessageBoxes([&] { drive::Click(form().Canvas3()); });
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(kCitation)});
    const FormShape after = ShapeOf(form());
    EXPECT_EQ(after.output, before.output);
    EXPECT_EQ(after.low, "3");
    EXPECT_EQ(after.high, "8");
    EXPECT_EQ(after.btn, 1);
    EXPECT_TRUE(after.uniformChosen);
}

TEST_F(MainWindowTest, DecorationsTakeNoFocusAndRunNoHandler) {
    drive::Click(form().LowFld());
    for (gui::Control* c : {&form().Canvas1(), &form().Canvas2(), &form().cTxt(),
                            &form().Rectangle1(), &form().StaticText4(), &form().GroupBox1()}) {
        const auto boxes = drive::CollectMessageBoxes([&] { drive::Click(*c); });
        EXPECT_TRUE(boxes.empty()) << c->Name();
        EXPECT_FALSE(c->HasFocus()) << c->Name();
    }
    EXPECT_EQ(ShapeOf(form()).btn, 1);
}

// A picture found once is the same object for every later caller.
TEST(Pictures, AreLoadedOnceAndShared) {
    const gui::Picture first = icon2();
    ASSERT_NE(first, nullptr) << "icon2.png not found beside the test executable";
    EXPECT_EQ(icon2(), first);
    EXPECT_NE(Rtitle1(), nullptr);
    EXPECT_NE(Question(), nullptr);
}

} // namespace
} // namespace vardelume::testing
