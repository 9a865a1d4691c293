// The seed corpus of the form fuzzer is written as scripts of actions, one a line (see
// form_actions.h); this tool turns them into the fuzzer's bytes and back.
//
//   form_script encode SCRIPT OUT       a script to the bytes of one input
//   form_script encode-dir DIR OUT_DIR  every DIR/*.txt to OUT_DIR/NAME (bytes)
//   form_script decode INPUT            an input's bytes (a crash, a new corpus entry) as a script
#include "form_actions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As many actions as one input of the fuzzer runs.
constexpr std::size_t kActionsPerInput = 48;

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A script that reads back as anything else than it says is an error: too many actions, or
// actions after quitting.
bool Encode(const fs::path& script, const fs::path& out) {
    std::string text, error;
    if (!ReadFile(script, text)) {
        std::cerr << script.string() << ": cannot be read\n";
        return false;
    }
    const auto actions = form_actions::ParseScript(text, &error);
    if (!actions) {
        std::cerr << script.string() << ": " << error << "\n";
        return false;
    }
    const std::vector<std::uint8_t> bytes = form_actions::Encode(*actions);
    if (form_actions::Decode(bytes.data(), bytes.size(), kActionsPerInput) != *actions) {
        std::cerr << script.string() << ": more than " << kActionsPerInput
                  << " actions, or actions after quit\n";
        return false;
    }
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::cerr << out.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

int Usage() {
    std::cerr << "usage: form_script encode SCRIPT OUT | encode-dir DIR OUT_DIR | decode INPUT\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "encode")
        return Encode(args[1], args[2]) ? 0 : 1;
    if (args.size() == 3 && args[0] == "encode-dir") {
        std::vector<fs::path> scripts;
        for (const auto& entry : fs::directory_iterator(args[1])) {
            if (entry.path().extension() == ".txt")
                scripts.push_back(entry.path());
        }
        std::sort(scripts.begin(), scripts.end());
        fs::create_directories(args[2]);
        bool ok = !scripts.empty();
        for (const fs::path& script : scripts)
            ok = Encode(script, fs::path(args[2]) / script.stem()) && ok;
        return ok ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == "decode") {
        std::string bytes;
        if (!ReadFile(args[1], bytes)) {
            std::cerr << args[1] << ": cannot be read\n";
            return 1;
        }
        for (const auto& action :
             form_actions::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                  kActionsPerInput))
            std::cout << form_actions::ToText(action) << "\n";
        return 0;
    }
    return Usage();
}
