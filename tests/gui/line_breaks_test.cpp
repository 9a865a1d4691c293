// Line breaks into and out of a text control.
#include "gui/line_breaks.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

struct BreakCase {
    const char* text;
    const char* controlBreak;
    bool afterCarriageReturn;
    const char* intoControl;
};

TEST(LineBreaksTest, IntoAControl) {
    const BreakCase cases[] = {
        {"1\r\n2\r\n", "\n", false, "1\n2\n"},
        {"1\n2", "\n", false, "1\n2"},
        {"1\r2", "\n", false, "1\r2"},
        {"1\n2\r\n", "\r\n", false, "1\r\n2\r\n"},
        {"\r\n\r\n", "\r\n", false, "\r\n\r\n"},
        {"\n5\r\n", "\r\n", true, "\n5\r\n"},
        {"\n5", "\r\n", false, "\r\n5"},
        {"", "\n", true, ""},
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(ToControlLines(c.text, c.controlBreak, c.afterCarriageReturn), c.intoControl)
            << testing::PrintToString(std::string(c.text));
    }
}

TEST(LineBreaksTest, OutOfAControl) {
    EXPECT_EQ(FromControlLines("1\n2\n", "\n"), "1\r\n2\r\n");
    EXPECT_EQ(FromControlLines("1\r\n2", "\r\n"), "1\r\n2");
    EXPECT_EQ(FromControlLines("a\rb", "\n"), "a\rb");
    // What goes in comes back out, whichever break the control keeps.
    for (const char* controlBreak : {"\n", "\r\n"}) {
        const std::string text = "-1\r\n+.250000\r\n\r\n7\r\n";
        EXPECT_EQ(FromControlLines(ToControlLines(text, controlBreak), controlBreak), text);
    }
}

} // namespace
} // namespace gui
