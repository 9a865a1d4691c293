// Win32 backend: canvases: the backdrop picture at its layout size (@2x above 96 DPI), never
// focused; the pointer entering and leaving, and presses in canvas layout units.

#include "win32_control.h"
#include "win32_dpi.h"
#include "win32_picture.h"
#include "win32_scoped.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32Canvas final : public Win32Control {
  public:
    Win32Canvas(Win32Window& window, Control& owner, const ControlSettings& settings,
                Picture backdrop)
        : Win32Control(window, owner, settings),
          backdrop_(std::dynamic_pointer_cast<const Win32Picture>(backdrop)) {
        create(RegisterOwnClass(L"VardelumeCanvas"), settings.visible ? WS_VISIBLE : 0, 0, {},
               true);
    }

  protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            onPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            onMouseMove();
            return 0;
        case WM_MOUSELEAVE:
            onMouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            onMouseDown(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        default:
            return callDefault(msg, wp, lp);
        }
    }

  private:
    // The window's background shows where the picture does not reach.
    void onPaint() {
        const PaintSession paint(hwnd_);
        RECT r;
        ::GetClientRect(hwnd_, &r);
        ::FillRect(paint.get(), &r, window_.backgroundBrush());
        if (backdrop_)
            backdrop_->draw(paint.get(), window_.dpi());
    }

    void onMouseMove() {
        if (tracking_)
            return;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
        ::TrackMouseEvent(&track);
        tracking_ = true;
        Control& owner = owner_;
        raise([&owner] {
            if (owner.onMouseEnter)
                owner.onMouseEnter();
        });
    }

    void onMouseLeave() {
        if (!tracking_)
            return;
        tracking_ = false;
        Control& owner = owner_;
        raise([&owner] {
            if (owner.onMouseExit)
                owner.onMouseExit();
        });
    }

    void onMouseDown(int px, int py) {
        const int x = UnscaleForDpi(px, window_.dpi());
        const int y = UnscaleForDpi(py, window_.dpi());
        Control& owner = owner_;
        raise([&owner, x, y] {
            if (owner.onMouseDown)
                owner.onMouseDown(x, y);
        });
    }

    std::shared_ptr<const Win32Picture> backdrop_;
    bool tracking_ = false;
};
} // namespace

std::unique_ptr<Win32Control> MakeCanvas(Win32Window& w, Control& o, const ControlSettings& s,
                                         Picture backdrop) {
    return std::make_unique<Win32Canvas>(w, o, s, std::move(backdrop));
}

} // namespace gui::win32
