#pragma once

// Win32 backend: the one entry of every window procedure of the backend: `this` attached on
// creation, detached on destruction; exceptions reported, never passed to the system.

#include "gui/dispatch.h"

#include "win32_api.h"

#include <exception>
#include <utility>

namespace gui::win32 {

// Runs the body of a window procedure. The system's code that called the procedure knows
// nothing of C++ exceptions, so one that escapes is reported as an unexpected error, which ends
// the program.
template <class F> LRESULT Guarded(F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (const std::exception& e) {
        ReportUnexpectedError(e.what());
    } catch (...) {
        ReportUnexpectedError("unknown exception");
    }
}

// The window procedures of windows that each belong to one object of T, which has an
// `HWND hwnd_` and answers `LRESULT handle(UINT, WPARAM, LPARAM)` (T befriends this class).
// Between WM_NCCREATE and WM_NCDESTROY every message goes to the object; hwnd_ is the window
// meanwhile and null before and after. The object outlives its window or detaches first (it
// clears the window's pointer to it), so no message reaches a destroyed object.
template <class T> class WindowProcOf {
  public:
    // For the backend's own window classes: the object is the creation parameter, and it is
    // kept in GWLP_USERDATA, which belongs to the class.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        return Guarded([&]() -> LRESULT {
            if (msg == WM_NCCREATE) {
                auto* self =
                    static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams);
                ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
                if (self)
                    self->hwnd_ = hwnd;
            }
            auto* self = reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (!self)
                return ::DefWindowProcW(hwnd, msg, wp, lp);
            if (msg == WM_NCDESTROY) {
                ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
                self->hwnd_ = nullptr;
                return ::DefWindowProcW(hwnd, msg, wp, lp);
            }
            return self->handle(msg, wp, lp);
        });
    }

    // For the system's common controls, whose class (and so GWLP_USERDATA) is not ours: the
    // object comes as the subclass's reference data, attached once the window exists
    // (Subclass).
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR data) noexcept {
        return Guarded([&]() -> LRESULT {
            auto* self = reinterpret_cast<T*>(data);
            if (msg == WM_NCDESTROY) {
                ::RemoveWindowSubclass(hwnd, &SubclassProc, id);
                self->hwnd_ = nullptr;
                return ::DefSubclassProc(hwnd, msg, wp, lp);
            }
            return self->handle(msg, wp, lp);
        });
    }

    // Before its owner lets the object go while the window lives on: later messages find none.
    static void Detach(const T& self) {
        if (self.hwnd_)
            ::SetWindowLongPtrW(self.hwnd_, GWLP_USERDATA, 0);
    }

    static void Subclass(T& self) {
        ::SetWindowSubclass(self.hwnd_, &SubclassProc, 0, reinterpret_cast<DWORD_PTR>(&self));
    }
    static void Unsubclass(const T& self) { ::RemoveWindowSubclass(self.hwnd_, &SubclassProc, 0); }
};

} // namespace gui::win32
