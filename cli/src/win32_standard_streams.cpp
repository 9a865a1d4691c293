// Standard streams on Windows: WriteFile on the standard handles (a closed pipe is a reader gone),
// WriteConsoleW on a console so that UTF-8 text shows right; DLLs from System32 only.

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "standard_streams.h"

namespace cli {

namespace {

// The system's description of an error code, without its closing full stop and line break.
std::string DescribeError(DWORD code) {
    char buffer[512];
    DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, buffer, static_cast<DWORD>(sizeof buffer), nullptr);
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                          buffer[length - 1] == '.' || buffer[length - 1] == ' ')) {
        --length;
    }
    if (length == 0) {
        return "error " + std::to_string(code);
    }
    return std::string(buffer, length);
}

// A pipe whose reader has gone: Windows reports ERROR_NO_DATA ("the pipe is being closed") or
// ERROR_BROKEN_PIPE; wine reports ERROR_PIPE_NOT_CONNECTED.
WriteResult FromError(DWORD code) {
    if (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) {
        return {WriteStatus::ReaderGone, {}};
    }
    return {WriteStatus::Failed, DescribeError(code)};
}

// Writes to a standard handle the process inherited; it neither opens nor closes it. A console
// takes UTF-16, so that the advisories' "≥" shows whatever the console's code page; files and
// pipes take the bytes as they are.
class HandleOutput final : public Output {
  public:
    explicit HandleOutput(DWORD which) : handle_(::GetStdHandle(which)) {
        DWORD mode = 0;
        console_ = Usable() && ::GetConsoleMode(handle_, &mode) != 0;
    }

    WriteResult Write(std::string_view text) override {
        if (!Usable()) {
            return {WriteStatus::Failed, "no such stream"};
        }
        return console_ ? WriteToConsole(text) : WriteBytes(text);
    }

  private:
    bool Usable() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

    WriteResult WriteBytes(std::string_view text) {
        while (!text.empty()) {
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
            DWORD written = 0;
            if (!::WriteFile(handle_, text.data(), chunk, &written, nullptr)) {
                return FromError(::GetLastError());
            }
            text.remove_prefix(written);
        }
        return {};
    }

    WriteResult WriteToConsole(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        const int size = static_cast<int>(text.size());
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size);
        std::wstring_view rest(wide.data(), static_cast<std::size_t>(length));
        while (!rest.empty()) {
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
            DWORD written = 0;
            if (!::WriteConsoleW(handle_, rest.data(), chunk, &written, nullptr)) {
                return FromError(::GetLastError());
            }
            rest.remove_prefix(written);
        }
        return {};
    }

    HANDLE handle_;
    bool console_ = false;
};

} // namespace

// As the window's program does: no DLL from the current or the program's folder, and a heap that
// ends the process when it finds itself corrupted.
void PrepareProcess() {
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    ::HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
}

Output& StandardOutput() {
    static HandleOutput output(STD_OUTPUT_HANDLE);
    return output;
}

Output& StandardError() {
    static HandleOutput output(STD_ERROR_HANDLE);
    return output;
}

} // namespace cli
