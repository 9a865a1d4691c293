// Which names a picture may be asked for by: a plain file name, nothing that names a folder or
// a drive.
#include "gui/picture.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

struct PictureNameRow {
    const char* name;
    bool plain;
};

const PictureNameRow kPictureNameRows[] = {
    {"icon2.png", true},
    {"banner@2x.png", true},
    {"a b.jpg", true},
    {"noextension", true},
    {"", false},
    {"../icon2.png", false},
    {"..\\icon2.png", false},
    {"sub/icon2.png", false},
    {"sub\\icon2.png", false},
    {"/icon2.png", false},
    {"C:icon2.png", false},
    {"C:\\icon2.png", false},
    {"icon2.png/", false},
};

TEST(PictureNamesTest, OnlyPlainFileNames) {
    for (const PictureNameRow& row : kPictureNameRows)
        EXPECT_EQ(IsPlainFileName(row.name), row.plain) << '"' << row.name << '"';
}

} // namespace
} // namespace gui
