// The order of a window's activation and the click that activates it, and the roles screen
// readers are told.
#include "gui/accessibility.h"
#include "gui/activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gui {
namespace {

// One step the toolkit reports, and whether Activate is to be raised for it.
struct Step {
    enum What { PressInactive, PressActive, Activated, Deactivated } what;
    bool raise;
};

void Follow(const std::vector<Step>& steps, const std::string& story) {
    ActivationOrder order;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        bool raised = false;
        switch (steps[i].what) {
        case Step::PressInactive:
            raised = order.pressArrives(false);
            break;
        case Step::PressActive:
            raised = order.pressArrives(true);
            break;
        case Step::Activated:
            raised = order.activated();
            break;
        case Step::Deactivated:
            order.deactivated();
            break;
        }
        EXPECT_EQ(raised, steps[i].raise) << story << ", step " << i;
    }
}

TEST(ActivationOrder, RaisesActivateOncePerActivationBeforeTheClick) {
    using S = Step;
    Follow({{S::Activated, true}, {S::PressActive, false}}, "a window manager activates first");
    Follow({{S::PressInactive, true}, {S::Activated, false}, {S::PressActive, false}},
           "the report comes after the click");
    Follow({{S::PressInactive, true}, {S::PressInactive, false}, {S::Activated, false}},
           "a double click before the report");
    Follow({{S::PressInactive, true},
            {S::Activated, false},
            {S::Deactivated, false},
            {S::Activated, true}},
           "leaving and coming back later");
    Follow({{S::PressInactive, true}, {S::Deactivated, false}, {S::Activated, true}},
           "the report never came, the window was left");
    Follow({{S::PressInactive, true}, {S::PressActive, false}, {S::Activated, true}},
           "a press in the active window means no report is due");
}

TEST(AccessibleRole, PicturesThatTakeClicksArePressedOthersAreImages) {
    using K = ControlKind;
    using R = AccessibleRole;
    struct Row {
        K kind;
        bool reactsToPress;
        R role;
    } const rows[] = {
        {K::Canvas, true, R::PushButton},      {K::Canvas, false, R::Graphic},
        {K::PushButton, false, R::PushButton}, {K::RadioButton, false, R::RadioButton},
        {K::TextField, false, R::Text},        {K::TextArea, false, R::Text},
        {K::Label, false, R::StaticText},      {K::Label, true, R::StaticText},
        {K::GroupBox, false, R::Group},        {K::Rectangle, false, R::Separator},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AccessibleRoleFor(row.kind, row.reactsToPress), row.role)
            << static_cast<int>(row.kind) << " " << row.reactsToPress;
}

} // namespace
} // namespace gui
