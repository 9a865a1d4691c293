#pragma once

#include <string>
#include <string_view>

namespace cli {

// How a write ended. ReaderGone: the reading end of a pipe was closed (as by `| head -1`),
// which ends the program quietly; Failed: any other error, which the program reports.
enum class WriteStatus { Written, ReaderGone, Failed };

struct WriteResult {
    WriteStatus status = WriteStatus::Written;
    std::string error; // the system's description of a failure
};

// Where the program's bytes go: standard output or standard error, or a test's recorder.
class Output {
  public:
    virtual ~Output() = default;

    // Writes all of text, or says why not.
    virtual WriteResult Write(std::string_view text) = 0;
};

} // namespace cli
