#include "check_report.h"

#include <cstdio>
#include <windows.h>

void CheckReport::fail(std::string_view what) {
    ++failures_;
    std::printf("FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
}

void CheckReport::expect(bool condition, std::string_view what) {
    if (!condition) {
        fail(what);
    }
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const auto length = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}
