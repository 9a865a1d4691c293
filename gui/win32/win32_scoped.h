#pragma once

// Scoped owners of the backend's device contexts, selections, paint sessions, clipboard, global
// memory and COM references: each gives back what it took when it leaves the scope, on every
// path out.

#include "win32_api.h"

namespace gui::win32 {

// A window's client-area device context, released on leaving the scope.
class WindowDc {
  public:
    explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~WindowDc() {
        if (dc_)
            ::ReleaseDC(hwnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND hwnd_;
    HDC dc_;
};

// An object selected into a device context until the end of the scope.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (old_)
            ::SelectObject(dc_, old_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint .. EndPaint.
class PaintSession {
  public:
    explicit PaintSession(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
    ~PaintSession() { ::EndPaint(hwnd_, &ps_); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    HDC get() const { return dc_; }
    const RECT& area() const { return ps_.rcPaint; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// A memory device context compatible with another one.
class MemoryDc {
  public:
    explicit MemoryDc(HDC like) : dc_(::CreateCompatibleDC(like)) {}
    ~MemoryDc() {
        if (dc_)
            ::DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

// The open clipboard, closed on leaving the scope.
class ClipboardSession {
  public:
    // Another program may hold the clipboard for a moment: ATTEMPTS tries, 10 ms apart.
    explicit ClipboardSession(HWND owner, int attempts = 1) {
        for (int i = 0; i < attempts && !open_; ++i) {
            if (i > 0)
                ::Sleep(10);
            open_ = ::OpenClipboard(owner) != 0;
        }
    }
    ~ClipboardSession() {
        if (open_)
            ::CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    bool open() const { return open_; }

  private:
    bool open_ = false;
};

// A locked global memory block, unlocked on leaving the scope.
class GlobalLockGuard {
  public:
    explicit GlobalLockGuard(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    ~GlobalLockGuard() {
        if (data_)
            ::GlobalUnlock(memory_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* data() const { return data_; }
    size_t size() const { return data_ ? ::GlobalSize(memory_) : 0; }

  private:
    HGLOBAL memory_;
    void* data_;
};

inline void FreeGlobal(HGLOBAL memory) {
    ::GlobalFree(memory);
}
using UniqueGlobal =
    std::unique_ptr<std::remove_pointer_t<HGLOBAL>, HandleDeleter<HGLOBAL, FreeGlobal>>;

// A COM interface pointer, released on leaving the scope.
template <class T> class ComRef {
  public:
    ComRef() = default;
    ~ComRef() {
        if (p_)
            p_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T** put() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

  private:
    T* p_ = nullptr;
};

} // namespace gui::win32
