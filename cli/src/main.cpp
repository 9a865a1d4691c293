// vardelume-cli: the window's numbers on standard output, for scripts.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "line_break.h"
#include "run.h"
#include "standard_streams.h"

int main(int argc, char* argv[]) {
    cli::PrepareProcess();
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return cli::RunCli(args, cli::StandardOutput(), cli::StandardError());
    } catch (const std::exception& e) { // out of memory, in practice
        cli::StandardError().Write("vardelume-cli: " + std::string(e.what()) +
                                   std::string(cli::kNewline));
        return cli::kExitWriteFailed;
    }
}
