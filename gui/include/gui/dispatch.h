#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace gui {

// Reports an error that escaped an event handler in one message box and ends the program with
// a non-zero exit code. Exceptions never cross a toolkit callback.
[[noreturn]] void ReportUnexpectedError(std::string_view what);

namespace detail {
void EnterDispatch();
void LeaveDispatch(); // at the outermost level, schedules the destruction of closed windows
} // namespace detail

// Every call from a toolkit callback into the program goes through here.
template <class F> auto Dispatch(F&& handler) noexcept -> decltype(handler()) {
    struct Depth {
        Depth() { detail::EnterDispatch(); }
        ~Depth() { detail::LeaveDispatch(); }
    } depth;
    try {
        return std::forward<F>(handler)();
    } catch (const std::exception& e) {
        ReportUnexpectedError(e.what());
    } catch (...) {
        ReportUnexpectedError("unknown exception");
    }
}

// True while a handler of the program is running.
bool InDispatch();
// How many handlers are on the stack; backends run posted tasks as handlers too.
int DispatchDepth();

} // namespace gui
