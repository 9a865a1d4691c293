// The version record: what the version API reports, and the raw record walked block by
// block, because the API finds a key wherever it stands and so cannot see the key order.

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check_report.h"
#include "resource_checks.h"
#include "vardelume/version.h"

namespace {

// The views do not own their text; the entries of kStrings point at string literals, which live as
// long as the program.
struct StringEntry {
    std::wstring_view key;
    std::wstring_view value;
};

// The string table in the order the record must hold it; the versions are the build's.
constexpr std::array kStrings{
    StringEntry{L"CompanyName", L"vardelume.example"},
    StringEntry{L"FileVersion", L"" VARDELUME_FILE_VERSION},
    StringEntry{L"FileDescription", L"Vardelume"},
    StringEntry{L"ProductVersion", L"" VARDELUME_SHORT_VERSION},
    StringEntry{L"ProductName", L"Vardelume"},
    StringEntry{L"OriginalFilename", L"Vardelume.exe"},
    StringEntry{L"InternalName", L""},
    StringEntry{L"PackageInfo", L"Vardelume"},
    StringEntry{L"Release", L"Final"},
};
// The table's key is the language and the code page in hexadecimal: 0409 is US English and 04b0 is
// 1200, the same pair the translation entry must hold.
constexpr std::wstring_view kTable = L"040904b0";
constexpr WORD kTextBlock = 1;
constexpr WORD kUnicodeCodePage = 1200;

// The quotes make an empty value visible in a message.
std::string show(std::wstring_view text) {
    return "\"" + narrow(text) + "\"";
}

// Text up to its terminating null; a value may or may not count the null in its length.
std::wstring_view text_of(const wchar_t* text, std::size_t max_length) {
    std::size_t length = 0;
    // The bound is tested before the character is read, so text without a null is never read past
    // its end. For "Vardelume", a length of 9 and one of 10 that counts the null both give the
    // same nine characters.
    while (length < max_length && text[length] != L'\0') {
        ++length;
    }
    return {text, length};
}

void check_fixed_part(const VS_FIXEDFILEINFO& fixed, CheckReport& report) {
    report.expect(fixed.dwSignature == VS_FFI_SIGNATURE, "fixed part: signature");
    // Both versions of the fixed part are the full four-part one, high word first.
    constexpr DWORD kHigh = MAKELONG(VARDELUME_VERSION_MINOR, VARDELUME_VERSION_MAJOR);
    constexpr DWORD kLow = MAKELONG(VARDELUME_VERSION_TWEAK, VARDELUME_VERSION_PATCH);
    report.expect(fixed.dwFileVersionMS == kHigh && fixed.dwFileVersionLS == kLow,
                  "fixed part: file version is not " VARDELUME_FILE_VERSION);
    // The fixed part carries all four numbers here too, while the ProductVersion string holds the
    // short version.
    report.expect(fixed.dwProductVersionMS == kHigh && fixed.dwProductVersionLS == kLow,
                  "fixed part: product version is not " VARDELUME_FILE_VERSION);
    report.expect(fixed.dwFileFlagsMask == 0 && fixed.dwFileFlags == 0,
                  "fixed part: flags are not 0");
    report.expect(fixed.dwFileOS == VOS__WINDOWS32,
                  "fixed part: operating system is not 32-bit Windows (4)");
    report.expect(fixed.dwFileType == VFT_APP, "fixed part: file type is not application (1)");
    report.expect(fixed.dwFileSubtype == 0, "fixed part: file subtype is not 0");
    report.expect(fixed.dwFileDateMS == 0 && fixed.dwFileDateLS == 0,
                  "fixed part: file date is not 0");
}

// Through the version API, as Explorer and installers read the record.
void check_through_api(const std::wstring& path, CheckReport& report) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        report.fail("version API: the executable has no version record");
        return;
    }
    // VerQueryValueW hands back pointers into this buffer, so it must stay alive and unchanged as
    // long as value is used below.
    std::vector<std::byte> record(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, record.data())) {
        report.fail("version API: GetFileVersionInfoW failed");
        return;
    }

    void* value = nullptr;
    UINT length = 0;
    // The path "\\" asks for the root block's value. Its length is in bytes and has to match
    // before the cast, or check_fixed_part would read fields that are not there.
    if (VerQueryValueW(record.data(), L"\\", &value, &length) &&
        length == sizeof(VS_FIXEDFILEINFO)) {
        check_fixed_part(*static_cast<const VS_FIXEDFILEINFO*>(value), report);
    } else {
        report.fail("version API: no fixed part");
    }

    // One translation is a language word and a code page word, 4 bytes together; a record listing
    // two would give 8 and fail here.
    if (VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &value, &length) &&
        length == 4) {
        std::array<WORD, 2> translation{};
        std::memcpy(translation.data(), value, sizeof translation);
        report.expect(translation[0] == kResourceLanguage && translation[1] == kUnicodeCodePage,
                      "version API: translation is not 0x0409, 1200");
    } else {
        report.fail("version API: no single translation entry");
    }

    for (const StringEntry& entry : kStrings) {
        // Builds a path such as \StringFileInfo\040904b0\CompanyName.
        const std::wstring query =
            L"\\StringFileInfo\\" + std::wstring(kTable) + L"\\" + std::wstring(entry.key);
        if (!VerQueryValueW(record.data(), query.c_str(), &value, &length)) {
            report.fail("version API: no " + narrow(entry.key));
            continue;
        }
        // For strings the length counts characters, not bytes. With length 0, as an empty
        // InternalName may have, the pointer is not touched and the text counts as empty.
        const std::wstring_view text =
            length == 0 ? std::wstring_view{} : text_of(static_cast<const wchar_t*>(value), length);
        report.expect(text == entry.value, "version API: " + narrow(entry.key) + " is " +
                                               show(text) + ", expected " + show(entry.value));
    }
}

// One block of the record: a length, a value length, a type, a key, a value, child blocks.
struct VersionBlock {
    // The length as stored, without the padding up to the next block; the parent uses it to find
    // the next child.
    std::size_t length = 0;
    WORD type = 0;
    std::wstring key;
    // Points into the bytes given to read_block and copies nothing, so a block must not outlive
    // the module whose resource it was read from.
    std::span<const std::byte> value;
    std::vector<VersionBlock> children;
};

// Copies the word out, so AT may have any alignment. There is no bounds check: the caller must
// know that two bytes are there.
WORD read_word(std::span<const std::byte> data, std::size_t at) {
    WORD word = 0;
    std::memcpy(&word, data.data() + at, sizeof word);
    return word;
}

// Blocks, keys and values start on 32-bit boundaries of the record.
std::size_t align4(std::size_t offset) {
    // Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
    return (offset + 3) & ~std::size_t{3};
}

// Reads the block at START and, by calling itself, all blocks nested in it. One malformed child
// makes the whole result empty. Offsets count from the start of DATA and not of the block, since
// the alignment is relative to the record.
std::optional<VersionBlock> read_block(std::span<const std::byte> data, std::size_t start) {
    if (start + 6 > data.size()) {
        return std::nullopt;
    }
    VersionBlock block;
    block.length = read_word(data, start);
    const std::size_t value_length = read_word(data, start + 2);
    block.type = read_word(data, start + 4);
    const std::size_t end = start + block.length;
    // A block must at least cover its own 6-byte header. This also keeps the child loop moving: a
    // child of length 0 would leave the offset where it was for good.
    if (block.length < 6 || end > data.size()) {
        return std::nullopt;
    }
    std::size_t at = start + 6;
    for (;;) {
        // The key's null has to lie inside the block; without this bound a missing one would send
        // the loop into the following data.
        if (at + 2 > end) {
            return std::nullopt;
        }
        const WORD unit = read_word(data, at);
        at += 2;
        if (unit == 0) {
            break;
        }
        block.key.push_back(static_cast<wchar_t>(unit));
    }
    // For the root, the header (6) and VS_VERSION_INFO with its null (32) end at 38, so the value
    // starts at 40. A fixed part of 52 bytes then ends at 92, where the first child begins.
    at = align4(at);
    // A text value's length counts UTF-16 units, a binary value's counts bytes.
    const std::size_t value_bytes = block.type == kTextBlock ? value_length * 2 : value_length;
    if (at + value_bytes > end) {
        return std::nullopt;
    }
    block.value = data.subspan(at, value_bytes);
    // After a last value that ends off a boundary, this can land beyond the end; the loop then
    // simply does not run.
    at = align4(at + value_bytes);
    while (at < end) {
        std::optional<VersionBlock> child = read_block(data, at);
        if (!child) {
            return std::nullopt;
        }
        at = align4(at + child->length);
        block.children.push_back(std::move(*child));
    }
    return block;
}

// Copies the value before looking for its null, so the bytes need not be aligned for wchar_t. The
// division drops an odd last byte, which a block marked as binary could have.
std::wstring text_value(const VersionBlock& block) {
    std::wstring text(block.value.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), block.value.data(), text.size() * sizeof(wchar_t));
    text.resize(text_of(text.c_str(), text.size()).size());
    return text;
}

// Joins the keys in record order, so that one string comparison finds a missing, extra, repeated
// or misplaced key.
std::wstring keys_of(const std::vector<VersionBlock>& blocks) {
    std::wstring keys;
    for (const VersionBlock& block : blocks) {
        keys += (keys.empty() ? L"" : L", ") + block.key;
    }
    return keys;
}

void check_string_table(const VersionBlock& table, CheckReport& report) {
    std::wstring expected_keys;
    for (const StringEntry& entry : kStrings) {
        expected_keys += (expected_keys.empty() ? L"" : L", ") + std::wstring(entry.key);
    }
    const std::wstring keys = keys_of(table.children);
    report.expect(keys == expected_keys, "raw record: string keys are " + narrow(keys) +
                                             "; expected " + narrow(expected_keys));
    for (const VersionBlock& child : table.children) {
        report.expect(child.type == kTextBlock,
                      "raw record: " + narrow(child.key) + " is not a text value");
        // Values are matched by key and not by position, so a misplaced string still has its value
        // checked. A key that is not in the table matches nothing here; the comparison of all keys
        // above has reported it.
        for (const StringEntry& entry : kStrings) {
            if (child.key == entry.key) {
                const std::wstring text = text_value(child);
                report.expect(text == entry.value, "raw record: " + narrow(child.key) + " is " +
                                                       show(text) + ", expected " +
                                                       show(entry.value));
            }
        }
    }
}

// By hand from resource number 1, US English: block structure and key order.
void check_raw_record(HMODULE module, CheckReport& report) {
    const std::span<const std::byte> data =
        load_resource(module, kVersionType, 1, "version resource 1", report);
    // load_resource has already reported the failure, so a second message is not needed.
    if (data.empty()) {
        return;
    }
    const std::optional<VersionBlock> root = read_block(data, 0);
    if (!root) {
        report.fail("raw record: the version resource is malformed");
        return;
    }
    report.expect(root->key == L"VS_VERSION_INFO", "raw record: root key is not VS_VERSION_INFO");
    report.expect(root->value.size() == sizeof(VS_FIXEDFILEINFO),
                  "raw record: root value is no fixed part");
    report.expect(keys_of(root->children) == L"StringFileInfo, VarFileInfo",
                  "raw record: top blocks are " + narrow(keys_of(root->children)) +
                      "; expected StringFileInfo, VarFileInfo");

    for (const VersionBlock& block : root->children) {
        if (block.key == L"StringFileInfo") {
            report.expect(block.children.size() == 1 && block.children.front().key == kTable,
                          "raw record: string tables are " + narrow(keys_of(block.children)) +
                              "; expected only 040904b0");
            // Checks the first table even when its key is wrong or others follow it, so that one
            // run shows as many mismatches as possible.
            if (!block.children.empty()) {
                check_string_table(block.children.front(), report);
            }
        } else if (block.key == L"VarFileInfo") {
            const bool one_translation = block.children.size() == 1 &&
                                         block.children.front().key == L"Translation" &&
                                         block.children.front().value.size() == 4;
            report.expect(one_translation, "raw record: VarFileInfo does not hold one translation");
            // read_word does not check bounds; the 4 bytes confirmed above are what makes the
            // reads at 0 and 2 valid.
            if (one_translation) {
                const auto& value = block.children.front().value;
                report.expect(read_word(value, 0) == kResourceLanguage &&
                                  read_word(value, 2) == kUnicodeCodePage,
                              "raw record: translation is not 0x0409, 1200");
            }
        }
    }
}

} // namespace

// The API reads the file by path and the raw walk reads the loaded module. The second runs even if
// the first fails, so both sets of mismatches are reported.
void check_version_record(const std::wstring& path, HMODULE module, CheckReport& report) {
    check_through_api(path, report);
    check_raw_record(module, report);
}
