// What each kind of control is: whether it takes the focus, holds text the user edits, or lies
// beneath the controls drawn over it.
#include "gui/control_kinds.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

struct KindRow {
    const char* name;
    ControlKind kind;
    bool takesFocus;
    bool holdsText;
    bool decoration;
};

const KindRow kKindRows[] = {
    {"PushButton", ControlKind::PushButton, true, false, false},
    {"RadioButton", ControlKind::RadioButton, true, false, false},
    {"TextField", ControlKind::TextField, true, true, false},
    {"TextArea", ControlKind::TextArea, true, true, false},
    {"Label", ControlKind::Label, false, false, false},
    {"GroupBox", ControlKind::GroupBox, false, false, true},
    {"Rectangle", ControlKind::Rectangle, false, false, true},
    {"Canvas", ControlKind::Canvas, false, false, true},
};

TEST(ControlKindsTest, EveryKind) {
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KindTakesFocus(row.kind), row.takesFocus);
        EXPECT_EQ(KindHoldsText(row.kind), row.holdsText);
        EXPECT_EQ(KindIsDecoration(row.kind), row.decoration);
    }
    EXPECT_FALSE(KindHoldsText(std::nullopt)) << "the window itself holds no text";
}

} // namespace
} // namespace gui
