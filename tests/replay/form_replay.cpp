// Replays inputs of the form fuzzer (its bytes, or a script of actions ending in .txt) on the
// real windows of this build's backend and writes what the form shows after every action: each
// control's text, whether it is shown and takes input, the radio buttons, the focus, the
// distribution kind, the about window, the message boxes shown and the beeps. The numbers drawn
// come from a fixed seed, so that the trace is the same on every run, and the same on both
// backends when they behave alike (compare.sh holds the two traces side by side).
//
//   form_replay INPUT...
#include "app/startup.h"
#include "main_window/window1.h"
#include "sampling/random_source.h"

#include "form_actions.h"
#include "form_performer.h"
#include "form_state.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"
#include "gui/window.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace drive = gui::testing;
namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 20261214;
constexpr std::size_t kActionsPerInput = 48;

void Line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

void State(vardelume::Window1& form) {
    for (const std::string& line : form_actions::ObserveForm(form))
        Line("  " + line);
}

std::vector<form_actions::Action> ReadInput(const fs::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        error = "cannot be read";
        return {};
    }
    if (path.extension() == ".txt") {
        auto actions = form_actions::ParseScript(bytes, &error);
        return actions ? *actions : std::vector<form_actions::Action>{};
    }
    return form_actions::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                kActionsPerInput);
}

// Each input starts as the program does: fresh windows, the about window made and hidden, the
// main window shown and active.
bool Replay(const fs::path& path) {
    Line("== " + path.filename().string());
    std::string error;
    const std::vector<form_actions::Action> actions = ReadInput(path, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
        return false;
    }
    gui::CloseAllWindows();
    drive::ProcessEvents(0);
    drive::ResetQuitState();
    drive::SetClipboardText("");
    sampling::RandomSource::Shared() = sampling::RandomSource(kSeed);
    vardelume::Window1& form = vardelume::shared::Window1();
    if (!drive::WaitUntil([&] { return drive::IsOnScreen(form) && form.Active(); }, 5000))
        Line("  (the main window did not come up active)");
    Line("-- start");
    State(form);
    form_actions::Performer performer(form);
    int step = 0;
    for (const form_actions::Action& action : actions) {
        Line("-- " + std::to_string(++step) + ": " + form_actions::ToText(action));
        switch (performer.Prepare(action)) {
        case form_actions::BringBack::NotNeeded:
            break;
        case form_actions::BringBack::Done:
            Line("  (the main window was brought back to the front)");
            break;
        case form_actions::BringBack::Missed:
            Line("  (the main window did not come back to the front)");
            break;
        }
        const long beeps = gui::BeepCount();
        const form_actions::Outcome outcome = performer.Carry(action);
        for (const std::string& box : outcome.boxes)
            Line("  box '" + form_actions::Printable(box) + "'");
        if (outcome.leftOut)
            Line("  (left out: over the input's line budget)");
        if (outcome.notBack)
            Line("  (the activation did not come back)");
        Line("  beeps " + std::to_string(gui::BeepCount() - beeps));
        if (outcome.quit) {
            Line("  quit, exit code " + std::to_string(drive::ExitCodeRequested()));
            break;
        }
        State(form);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: form_replay INPUT...\n");
        return 2;
    }
    std::vector<fs::path> inputs(argv + 1, argv + argc);
    drive::InitToolkit(argc, argv);
    vardelume::EarlyStartup();
    gui::SetQuitWhenNoWindowsRemain(false);
    // The about window's hand-over comes when an action lets time pass, never in between.
    drive::HoldTimers(true);
    bool ok = true;
    for (const fs::path& input : inputs)
        ok = Replay(input) && ok;
    gui::CloseAllWindows();
    drive::ProcessEvents(0);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
