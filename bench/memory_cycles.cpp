// Memory over many rounds of ordinary use in the real windows of this build's toolkit: each round
// types into the three fields, draws a few numbers of each kind, copies them, pastes text where
// it does not belong (answered by an advisory), opens and closes the about window, and clears.
// Prints the resident memory (and, where the C library tells it, the heap in use) every so many
// rounds: a steady rise over thousands of rounds is a leak; a plateau is the allocator's.
//
//   memory_cycles [ROUNDS [EVERY [PARTS]]]   (defaults 3000, 250 and 31: every part)
// PARTS adds up the parts a round does, to find which one holds on to memory: 1 typing into
// the fields, 2 drawing, 4 copying, 8 the advisory, 16 the about window; and, outside the
// default, 32 a message box alone and 64 another window taking the activation and giving it
// back. With
// MEMORY_CYCLES_NO_CLEANUP set it ends without closing anything, so that a heap profiler run
// over it (heaptrack) lists as leaked whatever was still held after the last round.
#include "app/about_wnd.h"
#include "app/startup.h"
#include "main_window/window1.h"
#include "process_memory.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"
#include "gui/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

namespace drive = gui::testing;

constexpr int kTimerDivisor = 40;

double Mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void PrintRow(int round) {
#if defined(__GLIBC__)
    std::printf("%7d %10.2f %12.2f\n", round, Mib(ResidentBytes()), Mib(mallinfo2().uordblks));
#else
    std::printf("%7d %10.2f %12s\n", round, Mib(ResidentBytes()), "n/a");
#endif
    std::fflush(stdout);
}

void Replace(gui::Control& field, const std::string& text) {
    drive::Click(field);
    drive::SelectAll(field);
    drive::TypeText(field, text);
}

// Rounds whose activation did not come back: their part 64 measured less than it claims.
int returnsMissed = 0;

void Round(vardelume::Window1& w, int round, int parts) {
    if (parts & 1) {
        Replace(w.LowFld(), std::to_string(round % 50));
        Replace(w.HighFld(), std::to_string(100 + round % 900));
        Replace(w.repsFld(), std::to_string(1 + round % 20));
    }
    if (parts & 2) {
        drive::Click(w.CalcBtn());
        drive::Click(w.GBtn());
        drive::Click(w.CalcBtn());
        drive::Click(w.UBtn());
    }
    if (parts & 4) {
        drive::SelectAll(w.RandomFld());
        drive::PressShortcut(w, &w.RandomFld(), "Ctrl+C");
    }
    if (parts & 8) {
        // Text pasted into the count field that it cannot take: Calculate gives an advisory.
        drive::SetClipboardText("-");
        drive::Click(w.repsFld());
        drive::SelectAll(w.repsFld());
        drive::PressShortcut(w, &w.repsFld(), "Ctrl+V");
        drive::CollectMessageBoxes([&] { drive::Click(w.CalcBtn()); });
    }
    if (parts & 16) {
        drive::ChooseMenuItem(w, "AppleAboutVardelume");
        for (gui::Window* open : gui::OpenWindows())
            if (auto* about = dynamic_cast<vardelume::AboutWnd*>(open); about && !about->Closed())
                drive::KeyInWindow(*about, U'x');
        drive::ProcessEvents(0);
    }
    if (parts & 32)
        drive::CollectMessageBoxes([] { gui::ShowMessage("x"); });
    if ((parts & 64) && !drive::LeaveAndReturn(w))
        ++returnsMissed;
    drive::Click(w.ClearBtn());
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int every = argc > 2 ? std::atoi(argv[2]) : 250;
    const int parts = argc > 3 ? std::atoi(argv[3]) : 31;
    drive::InitToolkit(argc, argv);
    drive::SetTimerDivisor(kTimerDivisor);
    vardelume::EarlyStartup();
    gui::SetQuitWhenNoWindowsRemain(false);
    vardelume::Window1& w = vardelume::shared::Window1();
    drive::WaitUntil([&] { return w.Active(); }, 3000);

    std::printf("%7s %10s %12s\n", "rounds", "RSS MiB", "heap MiB");
    PrintRow(0);
    for (int round = 1; round <= rounds; ++round) {
        Round(w, round, parts);
        if (round % every == 0)
            PrintRow(round);
    }
    if (returnsMissed > 0)
        std::printf("the activation did not come back in %d rounds\n", returnsMissed);
    if (std::getenv("MEMORY_CYCLES_NO_CLEANUP"))
        std::_Exit(0);
    gui::CloseAllWindows();
    return 0;
}
