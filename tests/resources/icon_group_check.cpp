// The icon group: seven images in a fixed order, each a plain bitmap with an AND mask.
// Old shells take the first 256-colour image that fits, newer ones the true-colour images,
// and a PNG-compressed or maskless entry is drawn wrongly by some of them.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "check_report.h"
#include "resource_checks.h"

namespace {

struct ExpectedImage {
    int size;
    WORD bits;
};

constexpr std::array kImages{
    ExpectedImage{48, 8},  ExpectedImage{32, 8},  ExpectedImage{16, 8},  ExpectedImage{256, 32},
    ExpectedImage{48, 32}, ExpectedImage{32, 32}, ExpectedImage{16, 32},
};
constexpr WORD kIconGroupId = 102;
// reserved, type, count
constexpr std::size_t kGroupHeaderSize = 6;
// width, height, colours, reserved, planes, bits, bytes, id
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::array<std::uint8_t, 4> kPngSignature{0x89, 'P', 'N', 'G'};

template <typename T> T read(std::span<const std::byte> data, std::size_t at) {
    T value{};
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

std::size_t row_bytes(int width, int bits) {
    // Bitmap rows are padded to whole 32-bit words.
    return static_cast<std::size_t>((width * bits + 31) / 32) * 4;
}

// Pixel (x, y) counted from the top; the bitmap stores its rows bottom-up.
bool masked_out(std::span<const std::byte> image, std::size_t mask_offset, int size, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(size - 1 - y);
    const std::size_t at = mask_offset + row * row_bytes(size, 1) + static_cast<std::size_t>(x / 8);
    const auto bits = std::to_integer<unsigned>(image[at]);
    return (bits & (0x80u >> (x % 8))) != 0;
}

unsigned alpha_at(std::span<const std::byte> image, int size, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(size - 1 - y);
    const std::size_t at =
        sizeof(BITMAPINFOHEADER) + row * row_bytes(size, 32) + static_cast<std::size_t>(x) * 4 + 3;
    return std::to_integer<unsigned>(image[at]);
}

void check_image(std::span<const std::byte> image, const ExpectedImage& expected,
                 const std::string& name, CheckReport& report) {
    if (image.size() >= kPngSignature.size() &&
        std::memcmp(image.data(), kPngSignature.data(), kPngSignature.size()) == 0) {
        report.fail(name + " is PNG-compressed, expected a bitmap");
        return;
    }
    if (image.size() < sizeof(BITMAPINFOHEADER)) {
        report.fail(name + " is too short for a bitmap header");
        return;
    }
    const auto header = read<BITMAPINFOHEADER>(image, 0);
    const bool header_ok = header.biSize == sizeof(BITMAPINFOHEADER) &&
                           header.biWidth == expected.size &&
                           header.biHeight == 2 * expected.size && header.biCompression == BI_RGB;
    report.expect(header_ok, name + ": bitmap header is not " + std::to_string(expected.size) +
                                 " pixels square with colour and mask, uncompressed");
    report.expect(header.biPlanes == 1,
                  name + ": bitmap has " + std::to_string(header.biPlanes) + " planes");
    report.expect(header.biBitCount == expected.bits,
                  name + ": bitmap has " + std::to_string(header.biBitCount) + " bits per pixel");
    if (!header_ok || header.biBitCount != expected.bits || header.biClrUsed > 256) {
        return;
    }

    const std::size_t palette =
        expected.bits == 8 ? (header.biClrUsed == 0 ? 256 : header.biClrUsed) * 4 : 0;
    const auto rows = static_cast<std::size_t>(expected.size);
    const std::size_t mask_offset =
        sizeof(BITMAPINFOHEADER) + palette + rows * row_bytes(expected.size, expected.bits);
    const std::size_t total = mask_offset + rows * row_bytes(expected.size, 1);
    if (image.size() != total) {
        report.fail(name + " holds " + std::to_string(image.size()) +
                    " bytes, a bitmap with its mask needs " + std::to_string(total));
        return;
    }
    // The slot machine leaves the top-left corner empty and fills the middle.
    const int middle = expected.size / 2;
    report.expect(masked_out(image, mask_offset, expected.size, 0, 0),
                  name + ": mask keeps the empty corner");
    report.expect(!masked_out(image, mask_offset, expected.size, middle, middle),
                  name + ": mask cuts out the middle");
    if (expected.bits == 32) {
        report.expect(alpha_at(image, expected.size, 0, 0) == 0,
                      name + ": the empty corner is not transparent");
        report.expect(alpha_at(image, expected.size, middle, middle) == 255,
                      name + ": the middle is not opaque");
    }
}

} // namespace

void check_icon_group(HMODULE module, CheckReport& report) {
    const std::span<const std::byte> group =
        load_resource(module, kIconGroupType, kIconGroupId, "icon group 102", report);
    if (group.empty()) {
        return;
    }
    if (group.size() < kGroupHeaderSize) {
        report.fail("icon group 102 is too short for its header");
        return;
    }
    const auto count = read<WORD>(group, 4);
    report.expect(read<WORD>(group, 0) == 0 && read<WORD>(group, 2) == 1,
                  "icon group: header is not an icon's");
    report.expect(count == kImages.size(),
                  "icon group has " + std::to_string(count) + " images, expected 7");
    if (group.size() < kGroupHeaderSize + count * kGroupEntrySize) {
        report.fail("icon group is shorter than its image count says");
        return;
    }

    for (std::size_t i = 0; i < kImages.size() && i < count; ++i) {
        const ExpectedImage& expected = kImages[i];
        const std::size_t entry = kGroupHeaderSize + i * kGroupEntrySize;
        const std::string name = "icon image " + std::to_string(i + 1) + " (" +
                                 std::to_string(expected.size) + " px, " +
                                 std::to_string(expected.bits) + " bit)";
        // The directory writes 256 as 0: the field is one byte.
        const auto size_byte = static_cast<std::uint8_t>(expected.size == 256 ? 0 : expected.size);
        report.expect(read<std::uint8_t>(group, entry) == size_byte &&
                          read<std::uint8_t>(group, entry + 1) == size_byte,
                      name + ": directory gives another size");
        report.expect(read<WORD>(group, entry + 4) == 1,
                      name + ": directory gives other than one plane");
        report.expect(read<WORD>(group, entry + 6) == expected.bits,
                      name + ": directory gives another bit count");
        const auto id = read<WORD>(group, entry + 12);
        report.expect(id == i + 1, name + ": is image resource " + std::to_string(id));

        const std::span<const std::byte> image = load_resource(
            module, kIconType, id, name + ": image resource " + std::to_string(id), report);
        if (image.empty()) {
            continue;
        }
        report.expect(image.size() == read<DWORD>(group, entry + 8),
                      name + ": size differs from the directory's");
        check_image(image, expected, name, report);
    }
}
