// The committed renders: every picture at the size its canvas shows it, every desktop icon
// at the size its folder names, and the Windows icon's seven images in their order as plain
// bitmaps. A render made at the wrong size or in the wrong format fails here, on every
// platform, before any executable carries it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kResources = VARDELUME_RESOURCES_DIR;

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives no bytes instead of an error, so a missing file and an empty
// one look alike to the callers.
Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Folds the bytes in from the most significant end: 02 24 gives 2 * 256 + 36 = 548. BYTES may be
// at most 4, the width of the result. Reading past the end throws from at(), which fails the test
// instead of reading stray memory.
std::uint32_t big_endian(const Bytes& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | data.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

std::uint32_t little_endian(const Bytes& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    // Starts from the last byte, which is the most significant here: 00 01 gives 256.
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | data.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

struct Size {
    std::uint32_t width;
    std::uint32_t height;
    bool operator==(const Size&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a mismatch shows 274 x 26 and not a dump
// of raw bytes.
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

const Bytes kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The size from the header chunk, which a PNG file must start with.
std::optional<Size> png_size(const Bytes& data) {
    constexpr std::string_view header = "IHDR";
    // 24 bytes are the signature (8), the chunk's length (4), its type (4), and the width and
    // height (4 each). The length test must stay first, because the comparisons after it read
    // without bounds checks.
    if (data.size() < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin()) ||
        !std::equal(header.begin(), header.end(), data.begin() + 12)) {
        return std::nullopt;
    }
    return Size{big_endian(data, 16, 4), big_endian(data, 20, 4)};
}

// The size from the first start-of-frame segment, found by walking the segments.
std::optional<Size> jpeg_size(const Bytes& data) {
    // FF D8 marks the start of a JPEG image. That marker has no length field, so the walk below
    // begins right behind it, at offset 2.
    if (data.size() < 4 || data[0] != 0xff || data[1] != 0xd8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // The frame's height and width end at offset 8 of a segment, so the bound keeps every read
    // below inside the data. A segment that does not begin with FF ends the walk without a size.
    while (at + 9 < data.size() && data[at] == 0xff) {
        const std::uint8_t marker = data[at + 1];
        // C4, C8 and CC lie inside the range but start no frame: they are Huffman tables, a
        // reserved marker and arithmetic coding settings.
        const bool start_of_frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (start_of_frame) {
            // Marker, length and sample precision fill the first five bytes; then the height comes
            // before the width, the reverse of Size.
            return Size{big_endian(data, at + 7, 2), big_endian(data, at + 5, 2)};
        }
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        at += 2 + big_endian(data, at + 2, 2);
    }
    return std::nullopt;
}

enum class Format { Png, Jpeg };

struct Picture {
    const char* file;
    Format format;
    Size size;
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.file;
}

class PictureFile : public testing::TestWithParam<Picture> {};

TEST_P(PictureFile, HasItsFormatAndSize) {
    const Picture& picture = GetParam();
    const Bytes data = read_file(kResources / picture.file);
    ASSERT_FALSE(data.empty()) << picture.file << " is missing or empty";
    const std::optional<Size> size =
        picture.format == Format::Png ? png_size(data) : jpeg_size(data);
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(size.has_value()) << picture.file << " is not a "
                                  << (picture.format == Format::Png ? "PNG" : "JPEG") << " file";
    EXPECT_EQ(*size, picture.size) << picture.file;
}

INSTANTIATE_TEST_SUITE_P(
    Renders, PictureFile,
    testing::Values(Picture{"pictures/Rtitle.png", Format::Png, {274, 26}},
                    Picture{"pictures/Rtitle@2x.png", Format::Png, {548, 52}},
                    Picture{"pictures/icon2.png", Format::Png, {64, 64}},
                    Picture{"pictures/icon2@2x.png", Format::Png, {128, 128}},
                    Picture{"pictures/Question.jpg", Format::Jpeg, {20, 39}},
                    Picture{"pictures/Question@2x.jpg", Format::Jpeg, {40, 78}},
                    Picture{"icons/hicolor/16x16/apps/vardelume.png", Format::Png, {16, 16}},
                    Picture{"icons/hicolor/24x24/apps/vardelume.png", Format::Png, {24, 24}},
                    Picture{"icons/hicolor/32x32/apps/vardelume.png", Format::Png, {32, 32}},
                    Picture{"icons/hicolor/48x48/apps/vardelume.png", Format::Png, {48, 48}},
                    Picture{"icons/hicolor/64x64/apps/vardelume.png", Format::Png, {64, 64}},
                    Picture{"icons/hicolor/128x128/apps/vardelume.png", Format::Png, {128, 128}},
                    Picture{"icons/hicolor/256x256/apps/vardelume.png", Format::Png, {256, 256}}),
    [](const testing::TestParamInfo<Picture>& row) {
        std::string name = row.param.file;
        for (char& c : name) {
            // The cast is needed because std::isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(ScalableIcon, IsAnSvgDrawing) {
    const Bytes data = read_file(kResources / "icons/hicolor/scalable/apps/vardelume.svg");
    const std::string text(data.begin(), data.end());
    EXPECT_NE(text.find("<svg"), std::string::npos);
}

struct IconImage {
    std::uint32_t size;
    std::uint32_t bits;
};

TEST(WindowsIcon, HoldsSevenBitmapsInOrder) {
    const std::vector<IconImage> expected{{48, 8},  {32, 8},  {16, 8}, {256, 32},
                                          {48, 32}, {32, 32}, {16, 32}};
    const Bytes data = read_file(kResources / "vardelume.ico");
    // The directory is a 6-byte header and 16 bytes per image, 118 bytes for seven. Once this
    // holds, the unchecked data[entry] reads below stay in range.
    ASSERT_GE(data.size(), 6u + 16u * expected.size());
    EXPECT_EQ(little_endian(data, 0, 2), 0u);
    EXPECT_EQ(little_endian(data, 2, 2), 1u) << "not an icon file";
    ASSERT_EQ(little_endian(data, 4, 2), expected.size());

    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const std::size_t entry = 6 + 16 * i;
        // One byte holds the size; 256 is written as 0.
        EXPECT_EQ(data[entry], expected[i].size % 256);
        EXPECT_EQ(data[entry + 1], expected[i].size % 256);
        EXPECT_EQ(little_endian(data, entry + 4, 2), 1u) << "planes";
        EXPECT_EQ(little_endian(data, entry + 6, 2), expected[i].bits);
        const std::uint32_t length = little_endian(data, entry + 8, 4);
        const std::uint32_t offset = little_endian(data, entry + 12, 4);
        // The sum is taken in std::size_t, so where that is 64 bits wide a huge offset cannot wrap
        // round and pass.
        ASSERT_LE(std::size_t{offset} + length, data.size());
        ASSERT_GE(length, 40u);
        // A bitmap header opens with its own size, 40; a PNG image opens with its signature
        // instead. The remaining header checks would mean nothing then, so the loop goes on to the
        // next image.
        if (little_endian(data, offset, 4) != 40u) {
            ADD_FAILURE() << "not a bitmap header (PNG-compressed?)";
            continue;
        }
        EXPECT_EQ(little_endian(data, offset + 4, 4), expected[i].size);
        // The header's height covers the colour rows and the mask rows together: the 48-pixel
        // image records 96.
        EXPECT_EQ(little_endian(data, offset + 8, 4), 2 * expected[i].size) << "colour and mask";
        EXPECT_EQ(little_endian(data, offset + 12, 2), 1u) << "planes";
        EXPECT_EQ(little_endian(data, offset + 14, 2), expected[i].bits);
        EXPECT_EQ(little_endian(data, offset + 16, 4), 0u) << "compressed";
    }
}

} // namespace
