// What screen readers are told of the form and of the about window, read through the
// platform's own accessibility interface: each control's name and role, the group a radio
// button sits in, and what pressing the citation picture does.
#include "fixture.h"

#include <algorithm>

namespace vardelume::testing {
namespace {

struct Heard {
    std::string_view control;
    std::string_view name;
    std::string_view role;
    std::string_view group = "";
};

bool Offers(const drive::AccessibleView& view, std::string_view action) {
    return std::find(view.actions.begin(), view.actions.end(), action) != view.actions.end();
}

// Each entry field and the output area by the caption beside it; the pictures by what they
// show, or by what a click on them does.
TEST_F(MainWindowTest, ScreenReadersHearEachControlByItsCaption) {
    const Heard table[] = {
        {"LowFld", "Low Value", "text"},
        {"HighFld", "High Value", "text"},
        {"repsFld", "How Many", "text"},
        {"RandomFld", "Random Numbers", "text"},
        {"GroupBox1", "Distribution", "group"},
        {"UBtn", "Uniform", "radio button", "Distribution"},
        {"GBtn", "Gaussian", "radio button", "Distribution"},
        {"CalcBtn", "Calculate", "push button"},
        {"ClearBtn", "Clear", "push button"},
        {"lowTxt", "Low Value", "static text"},
        {"Canvas1", "Vardelume", "graphic"},
        {"Canvas2", "Vardelume icon", "graphic"},
        {"Canvas3", "How to cite Vardelume", "push button"},
    };
    for (const Heard& want : table) {
        const drive::AccessibleView got = drive::Accessible(form().ControlNamed(want.control));
        EXPECT_EQ(got.name, want.name) << want.control;
        EXPECT_EQ(got.role, want.role) << want.control;
        EXPECT_EQ(got.group, want.group) << want.control;
    }
}

// The banner and the icon are only to look at; the citation picture can be pressed, and its
// press does what a click does, without taking the focus.
TEST_F(MainWindowTest, ScreenReadersPressTheCitationPictureAsAClickDoes) {
    EXPECT_FALSE(Offers(drive::Accessible(form().Canvas1()), "press"));
    EXPECT_FALSE(Offers(drive::Accessible(form().Canvas2()), "press"));
    ASSERT_TRUE(Offers(drive::Accessible(form().Canvas3()), "press"));
    bool asked = false;
    const auto boxes = drive::CollectMessageBoxes([&] {
        asked = drive::DoDefaultAction(form().Canvas3());
        drive::ProcessEvents(100);
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(kCitation)});
    EXPECT_FALSE(form().Canvas3().HasFocus());
}

TEST_F(MainWindowTest, ScreenReadersHearTheAboutWindowsPicturesAsImages) {
    AboutWnd& about = shared::AboutWnd();
    for (const Heard& want : {Heard{"Canvas1", "Vardelume", "graphic"},
                              Heard{"Canvas2", "Vardelume icon", "graphic"}}) {
        const drive::AccessibleView got = drive::Accessible(about.ControlNamed(want.control));
        EXPECT_EQ(got.name, want.name) << want.control;
        EXPECT_EQ(got.role, want.role) << want.control;
        EXPECT_FALSE(Offers(got, "press")) << want.control;
    }
}

} // namespace
} // namespace vardelume::testing
