// Standard streams on Linux: write(2) on descriptors 1 and 2, through partial writes and EINTR;
// a reader gone (EPIPE, with SIGPIPE ignored) ends the output.

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include "standard_streams.h"

namespace cli {

namespace {

// Writes to a descriptor the process inherited; it neither opens nor closes it.
class DescriptorOutput final : public Output {
  public:
    explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}

    WriteResult Write(std::string_view text) override {
        while (!text.empty()) {
            const ssize_t written = ::write(descriptor_, text.data(), text.size());
            if (written >= 0) {
                text.remove_prefix(static_cast<std::size_t>(written));
            } else if (errno == EPIPE) {
                return {WriteStatus::ReaderGone, {}};
            } else if (errno != EINTR) {
                return {WriteStatus::Failed, std::strerror(errno)};
            }
        }
        return {};
    }

  private:
    int descriptor_;
};

} // namespace

// Without this, the first write after `| head -1` has closed the pipe would end the process by
// SIGPIPE before the program could tell a closed pipe from a failed write.
void PrepareProcess() {
    std::signal(SIGPIPE, SIG_IGN);
}

Output& StandardOutput() {
    static DescriptorOutput output(STDOUT_FILENO);
    return output;
}

Output& StandardError() {
    static DescriptorOutput output(STDERR_FILENO);
    return output;
}

} // namespace cli
