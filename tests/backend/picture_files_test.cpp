// Pictures from the "pictures" folder beside the executable: each backend's decoder gives a file
// at its own size, and gives no picture for a file that is missing, broken, or named outside
// the folder. One table for both backends, written with the same bytes on each.
#include "gui/picture.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend_test {
namespace {

namespace fs = std::filesystem;

// Gives the folder of the running executable, not the working directory, which the test below
// changes.
fs::path ExecutableFolderForPictures() {
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the number of characters it wrote, without the terminator, so the resize
    // cuts off the unused rest of the buffer; otherwise its NULs would become part of the path.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
#else
    return fs::read_symlink("/proc/self/exe").parent_path();
#endif
}

// Writes the highest byte first, the order PNG uses for its numbers: 40 becomes 00 00 00 28 in
// hex.
void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Works bit by bit, without a table. The subtraction gives all ones when the lowest bit is set and
// zero otherwise, so the polynomial is applied only for a set bit. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended into the upper bits of crc.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk such as IEND is therefore a zero length, four letters and the checksum of those letters,
// 12 bytes in all.
void AppendChunk(std::string& png, std::string_view type, const std::string& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png += typed;
    AppendBigEndian(png, Crc32(typed));
}

// A complete PNG of one grey, width x height: 8-bit RGB rows, deflated as stored blocks.
std::string PngOfSize(std::uint32_t width, std::uint32_t height) {
    // Each row is one filter byte plus three bytes a pixel, so 7 x 5 gives 5 * 22 = 110 bytes.
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        raw.append(static_cast<std::size_t>(width) * 3, static_cast<char>(0x80));
    }
    std::string zlib("\x78\x01", 2);
    // A stored block holds at most 65535 bytes because its length field has 16 bits. The first
    // byte is 1 on the last block only, then come the length and its complement, low byte first:
    // 110 bytes start with 01 6E 00 91 FF. Testing at == 0 writes one final block even for an
    // image without rows.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        zlib += static_cast<char>(at + length >= raw.size() ? 1 : 0);
        zlib += static_cast<char>(length & 0xFF);
        zlib += static_cast<char>(length >> 8);
        zlib += static_cast<char>(~length & 0xFF);
        zlib += static_cast<char>((~length >> 8) & 0xFF);
        zlib.append(raw, at, length);
    }
    // Adler-32 over the uncompressed rows, which ends a zlib stream: a sums the bytes, b sums the
    // successive values of a. Unlike the block lengths it is stored high byte first.
    std::uint32_t a = 1, b = 0;
    for (const char ch : raw) {
        a = (a + static_cast<unsigned char>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    AppendBigEndian(zlib, (b << 16) | a);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    // The explicit length keeps the zero bytes, at which the string would otherwise end; with the
    // two sizes this makes the 13 bytes of IHDR.
    header +=
        std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", {});
    return png;
}

// A baseline JPEG of one grey, 20 x 39.
std::string Jpeg20x39() {
    static const char* const kHex = "ffd8ffe000104a46494600010101006000600000ffdb004300100b0c0e0c0a"
                                    "100e0d0e1211101318281a181616183123"
                                    "251d283a333d3c3933383740485c4e404457453738506d51575f626768673e"
                                    "4d71797064785c656763ffdb0043011112"
                                    "121815182f1a1a2f6342384263636363636363636363636363636363636363"
                                    "6363636363636363636363636363636363"
                                    "6363636363636363636363636363ffc0001108002700140301220002110103"
                                    "1101ffc4001f0000010501010101010100"
                                    "000000000000000102030405060708090a0bffc400b5100002010303020403"
                                    "050504040000017d010203000411051221"
                                    "31410613516107227114328191a1082342b1c11552d1f02433627282090a16"
                                    "1718191a25262728292a3435363738393a"
                                    "434445464748494a535455565758595a636465666768696a73747576777879"
                                    "7a838485868788898a9293949596979899"
                                    "9aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4"
                                    "d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1"
                                    "f2f3f4f5f6f7f8f9faffc4001f010003010101010101010101000000000000"
                                    "0102030405060708090a0bffc400b51100"
                                    "02010204040304070504040001027700010203110405213106124151076171"
                                    "1322328108144291a1b1c109233352f015"
                                    "6272d10a162434e125f11718191a262728292a35363738393a434445464748"
                                    "494a535455565758595a63646566676869"
                                    "6a737475767778797a82838485868788898a92939495969798999aa2a3a4a5"
                                    "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4"
                                    "c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8"
                                    "f9faffda000c03010002110311003f0028"
                                    "a28a0028a28a0028a28a0028a28a0028a28a0028a28a00ffd9";
    std::string bytes;
    // Two hex digits make one byte; the test of at[1] keeps a lone last digit from being read
    // together with the terminator.
    for (const char* at = kHex; at[0] && at[1]; at += 2)
        bytes += static_cast<char>(std::stoi(std::string(at, 2), nullptr, 16));
    return bytes;
}

// The count must not exceed the size, or the subtraction wraps round to a huge size and resize
// throws. Twenty bytes off a PNG from PngOfSize take the 12 of IEND, the checksum of IDAT and the
// Adler-32 sum, so all pixel bytes are still there and only the ending is missing.
std::string CutShort(std::string bytes, std::size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
}

enum class Where { Pictures, BesideTheExecutable, WorkingDirectory };

struct PictureFile {
    Where where;
    std::string name;
    std::string bytes;
};

struct PictureRow {
    const char* name;
    // Passed to LoadPicture as it stands; the files are written under their own names, so a row
    // can ask by a path that differs from where its file lies.
    std::string asked;
    std::vector<PictureFile> files;
    std::optional<std::pair<int, int>> size; // none: no picture
};

std::vector<PictureRow> PictureRows() {
    // Cut to 16 bytes, this ends after the letters IHDR, before the width. Cut to 60 it has the
    // whole header but only 12 bytes of pixel data, less than the first row of 121.
    const std::string png40 = PngOfSize(40, 40);
    return {
        {"PNG", "pf_good.png", {{Where::Pictures, "pf_good.png", PngOfSize(7, 5)}}, {{7, 5}}},
        {"JPEG", "pf_photo.jpg", {{Where::Pictures, "pf_photo.jpg", Jpeg20x39()}}, {{20, 39}}},
        {"the 1x size, also with an @2x file",
         "pf_banner.png",
         {{Where::Pictures, "pf_banner.png", PngOfSize(30, 12)},
          {Where::Pictures, "pf_banner@2x.png", PngOfSize(60, 24)}},
         {{30, 12}}},
        {"missing", "pf_missing.png", {}, std::nullopt},
        {"empty", "pf_empty.png", {{Where::Pictures, "pf_empty.png", ""}}, std::nullopt},
        {"PNG header only",
         "pf_header.png",
         {{Where::Pictures, "pf_header.png", png40.substr(0, 16)}},
         std::nullopt},
        {"PNG cut after 60 bytes",
         "pf_truncated.png",
         {{Where::Pictures, "pf_truncated.png", png40.substr(0, 60)}},
         std::nullopt},
        {"PNG short of its last 20 bytes",
         "pf_cut.png",
         {{Where::Pictures, "pf_cut.png", CutShort(PngOfSize(7, 5), 20)}},
         std::nullopt},
        {"JPEG short of its last 20 bytes",
         "pf_cut.jpg",
         {{Where::Pictures, "pf_cut.jpg", CutShort(Jpeg20x39(), 20)}},
         std::nullopt},
        {"PNG signature, then words",
         "pf_garbage.png",
         {{Where::Pictures, "pf_garbage.png",
           std::string("\x89PNG\r\n\x1a\nnot really a picture at all", 36)}},
         std::nullopt},
        {"words named .png",
         "pf_text.png",
         {{Where::Pictures, "pf_text.png", "plain words, no picture"}},
         std::nullopt},
        {"a path back into the folder",
         "../pictures/pf_inside.png",
         {{Where::Pictures, "pf_inside.png", PngOfSize(4, 4)}},
         std::nullopt},
        {"a path out of the folder",
         "..\\pf_outside.png",
         {{Where::BesideTheExecutable, "pf_outside.png", PngOfSize(4, 4)}},
         std::nullopt},
        {"a subfolder",
         "sub/pf_below.png",
         {{Where::Pictures, "sub/pf_below.png", PngOfSize(4, 4)}},
         std::nullopt},
        {"only in the working directory's pictures folder",
         "pf_elsewhere.png",
         {{Where::WorkingDirectory, "pictures/pf_elsewhere.png", PngOfSize(4, 4)}},
         std::nullopt},
    };
}

// Each row's files are written, looked up and removed again; the working directory is a
// folder of the row's own while it runs.
TEST(PictureFiles, DecodedAtTheirOwnSizeOrNotAtAll) {
    const fs::path beside = ExecutableFolderForPictures();
    const fs::path pictures = beside / "pictures";
    const fs::path elsewhere = fs::temp_directory_path() / "vardelume_picture_files_test";
    const fs::path startedIn = fs::current_path();
    for (const PictureRow& row : PictureRows()) {
        SCOPED_TRACE(row.name);
        fs::create_directories(pictures);
        fs::create_directories(elsewhere);
        // A loader that searched the working directory would find the last row's file from here.
        fs::current_path(elsewhere);
        std::vector<fs::path> written;
        for (const PictureFile& file : row.files) {
            const fs::path folder = file.where == Where::Pictures              ? pictures
                                    : file.where == Where::BesideTheExecutable ? beside
                                                                               : elsewhere;
            const fs::path path = folder / fs::path(file.name);
            fs::create_directories(path.parent_path());
            // Binary mode keeps Windows from turning newline bytes into CR LF. The stream is a
            // temporary, so it is flushed and closed at the semicolon, before the picture is
            // loaded.
            std::ofstream(path, std::ios::binary) << file.bytes;
            written.push_back(path);
        }
        const gui::Picture picture = gui::LoadPicture(row.asked);
        if (row.size) {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->width(), row.size->first);
            EXPECT_EQ(picture->height(), row.size->second);
        } else {
            EXPECT_EQ(picture, nullptr);
        }
        // Windows cannot remove a folder that is a process's working directory, so the test goes
        // back before the folder is removed.
        fs::current_path(startedIn);
        for (const fs::path& path : written)
            fs::remove(path);
    }
    fs::remove_all(elsewhere);
}

} // namespace
} // namespace backend_test
