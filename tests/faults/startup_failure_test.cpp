// A failure in start-up is reported once and ends the process with a non-zero exit code; no
// window is made and the event loop never runs. The failure is a real one that any start-up
// step can meet: an allocation that fails. This test process replaces the global operator new
// so that, once armed, the n-th allocation on this thread throws std::bad_alloc; the program's
// Main then runs in a child process once for every allocation that early start-up makes.

#include "app/startup.h"
#include "forwarding_backend.h"

#include "gui/backend.h"
#include "gui/testing/driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

namespace {

// Allocation accounting of the thread: while armed, allocations are counted, and the one
// numbered failAt (when not 0) throws, once.
struct Accounting {
    bool armed = false;
    long count = 0;
    long failAt = 0;
};
thread_local Accounting accounting;

void* Allocate(std::size_t size) {
    if (accounting.armed) {
        ++accounting.count;
        if (accounting.count == accounting.failAt) {
            accounting.armed = false;
            throw std::bad_alloc();
        }
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace vardelume::testing {
namespace {

namespace drive = gui::testing;

// Writes one line to stderr for every message box, window and event loop, for the parent to
// read.
class ReportingBackend final : public ForwardingBackend {
  public:
    using ForwardingBackend::ForwardingBackend;

    std::unique_ptr<gui::NativeWindow> createWindow(gui::Window& owner,
                                                    const gui::WindowSettings& settings) override {
        std::fprintf(stderr, "[window made]\n");
        return ForwardingBackend::createWindow(owner, settings);
    }
    void showMessage(gui::Window* owner, std::string_view text) override {
        std::fprintf(stderr, "[message box] %.*s\n", static_cast<int>(text.size()), text.data());
        ForwardingBackend::showMessage(owner, text);
    }
    int runEventLoop(const std::function<void()>& lateStartup) override {
        std::fprintf(stderr, "[event loop]\n");
        return ForwardingBackend::runEventLoop(lateStartup);
    }
};

// How many allocations early start-up makes in a fresh process (a forked one, so that this
// process stays fresh for the runs that follow).
long AllocationsOfEarlyStartup() {
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        accounting = {.armed = true};
        EarlyStartup();
        const long count = accounting.count;
        accounting = {};
        (void)!write(channel[1], &count, sizeof count);
        _exit(0);
    }
    close(channel[1]);
    long count = -1;
    if (read(channel[0], &count, sizeof count) != sizeof count)
        count = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return count;
}

// The program's Main with its n-th allocation failing; every message box is dismissed as the
// user would. A run that outlives its failure is cut off by the alarm.
[[noreturn]] void RunMainFailingAllocation(long n) {
    alarm(30);
    char name[] = "startup_failure_test";
    char* argv[] = {name, nullptr};
    int argc = 1;
    drive::InitToolkit(argc, argv);
    static ReportingBackend backend(gui::Backend());
    gui::InstallBackend(&backend);
    drive::CollectMessageBoxes([n] {
        accounting = {.armed = true, .failAt = n};
        const int code = Main();
        accounting = {};
        std::fprintf(stderr, "[Main returned %d]\n", code);
    });
    std::_Exit(0);
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// One report: one message box with the error, nothing else shown, no window, no event loop.
bool ReportedOnceAndNothingElse(const std::string& err) {
    return Occurrences(err, "[message box] ") == 1 &&
           Occurrences(err, "[message box] An unexpected error occurred: ") == 1 &&
           Occurrences(err, "[window made]") == 0 && Occurrences(err, "[event loop]") == 0 &&
           Occurrences(err, "[Main returned") == 0;
}

bool ExitedWithFailure(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

TEST(StartupFailure, EveryFailedAllocationOfEarlyStartupIsReportedOnceAndEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const long allocations = AllocationsOfEarlyStartup();
    // The menu bar alone is more than a dozen items, each with its own name and text.
    ASSERT_GT(allocations, 12);
    for (long n = 1; n <= allocations; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
        EXPECT_EXIT(RunMainFailingAllocation(n), ExitedWithFailure,
                    ::testing::Truly(ReportedOnceAndNothingElse));
    }
}

} // namespace
} // namespace vardelume::testing
