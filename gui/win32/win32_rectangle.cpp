// Win32 backend: rectangles: a fill and a bevelled border in two edge colours, its width at the
// window's DPI.

#include "win32_control.h"
#include "win32_dpi.h"
#include "win32_scoped.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
class Win32Rectangle final : public Win32Control {
  public:
    Win32Rectangle(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32Control(window, owner, settings), style_(settings.rectangle) {
        create(RegisterOwnClass(L"VardelumeRectangle"), settings.visible ? WS_VISIBLE : 0, 0, {},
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
        default:
            return callDefault(msg, wp, lp);
        }
    }

  private:
    void fill(HDC dc, RECT r, Color color) {
        UniqueBrush brush(::CreateSolidBrush(ToColorRef(color.rgb)));
        ::FillRect(dc, &r, brush.get());
    }

    // The bottom and right edges are drawn last, so they own the two shared corners.
    void onPaint() {
        const PaintSession paint(hwnd_);
        const HDC dc = paint.get();
        RECT r;
        ::GetClientRect(hwnd_, &r);
        fill(dc, r, style_.fill);
        const int w = ScaleForDpi(style_.borderWidth, window_.dpi());
        if (w > 0) {
            fill(dc, {r.left, r.top, r.right, r.top + w}, style_.topLeftEdge);
            fill(dc, {r.left, r.top, r.left + w, r.bottom}, style_.topLeftEdge);
            fill(dc, {r.left, r.bottom - w, r.right, r.bottom}, style_.bottomRightEdge);
            fill(dc, {r.right - w, r.top, r.right, r.bottom}, style_.bottomRightEdge);
        }
    }

    RectangleStyle style_;
};
} // namespace

std::unique_ptr<Win32Control> MakeRectangle(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32Rectangle>(w, o, s);
}

} // namespace gui::win32
