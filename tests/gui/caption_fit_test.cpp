// The size a label's caption is drawn at: its own, or smaller until every line fits.
#include "gui/caption_fit.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gui {
namespace {

// A font whose every character is half its size wide.
int HalfSizeCharacters(std::string_view line, int size) {
    return static_cast<int>(line.size()) * size / 2;
}

struct FitRow {
    const char* what;
    std::string_view caption;
    int ownSize;
    int width;
    int size;
};

constexpr FitRow kFitRows[] = {
    {"a caption that fits keeps the label's size", "Count", 12, 100, 12},
    {"an exact fit keeps it too", "abcdefghij", 12, 60, 12},
    {"one too wide steps down until it fits", "abcdefghij", 12, 50, 10},
    {"the widest line decides", "ab\r\nabcdefghij", 12, 50, 10},
    {"a lone line feed breaks a line as well", "abcdefghij\nab", 12, 50, 10},
    {"never below the smallest size", "abcdefghijabcdefghij", 12, 20, kSmallestCaptionSize},
    {"a label already small is left as it is", "abcdefghij", 6, 10, 6},
    {"an empty caption fits", "", 12, 0, 12},
};

TEST(CaptionFitTest, EveryRow) {
    for (const FitRow& row : kFitRows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FittedCaptionSize(row.caption, row.ownSize, row.width, HalfSizeCharacters),
                  row.size);
    }
}

// The backends fit each new caption from the label's own size: a short caption after a long
// one is drawn at the full size again.
TEST(CaptionFitTest, EachCaptionFromTheLabelsOwnSize) {
    EXPECT_EQ(FittedCaptionSize("abcdefghijklmnop", 12, 60, HalfSizeCharacters), 8);
    EXPECT_EQ(FittedCaptionSize("abc", 12, 60, HalfSizeCharacters), 12);
}

} // namespace
} // namespace gui
