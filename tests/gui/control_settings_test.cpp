// What a control's settings come to where a toolkit would otherwise choose: a text field's
// length limit.
#include "gui/control_settings.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

struct LengthRow {
    const char* what;
    int maxLength;
    int limit;
};

constexpr LengthRow kLengthRows[] = {
    {"a limit of its own", 6, 6},
    {"none: what a native single-line edit takes by default", 0, 32767},
    {"a negative one counts as none", -1, 32767},
};

TEST(ControlSettingsTest, FieldLengthLimit) {
    for (const LengthRow& row : kLengthRows) {
        SCOPED_TRACE(row.what);
        ControlSettings field;
        field.kind = ControlKind::TextField;
        field.maxLength = row.maxLength;
        EXPECT_EQ(FieldLengthLimit(field), row.limit);
    }
}

} // namespace
} // namespace gui
