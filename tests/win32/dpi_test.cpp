// DPI scaling at 100 %, 125 % and 150 % on any display: the window's content, the controls'
// bounds and fonts, and pointer positions reported back in layout units.

#include "gui/testing/driver.h"

#include "test_window.h"
#include "win32_driver_pump.h"
#include "win32_testing_seams.h"
#include "win32_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace win32_test {
namespace {

using namespace backend_test;

// The DPI to lay out for; 0 leaves the display's own.
class Dpi : public ::testing::TestWithParam<UINT> {
  protected:
    void SetUp() override { gui::testing::SetDpiOverride(GetParam()); }
    void TearDown() override {
        CloseAll();
        gui::testing::SetDpiOverride(0);
        SplashWindow::presses.clear();
    }
    // The DPI the window should be laid out for.
    static int Expected(HWND hwnd) {
        return static_cast<int>(GetParam() ? GetParam() : ::GetDpiForWindow(hwnd));
    }
};

TEST_P(Dpi, ContentAreaHasTheLayoutSize) {
    TestWindow& w = Open<TestWindow>();
    Settle();
    const HWND hwnd = gui::win32::NativeOf(w).hwnd();
    const int dpi = Expected(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, ::MulDiv(320, dpi, 96));
    EXPECT_EQ(client.bottom, ::MulDiv(260, dpi, 96));
}

// Each control where its layout puts it, in pixels of the window's DPI, with the font's em
// height (12 units unless set) scaled alike.
TEST_P(Dpi, ControlsHaveTheirLayoutBoundsAndFont) {
    TestWindow& w = Open<TestWindow>();
    Settle();
    const HWND window = gui::win32::NativeOf(w).hwnd();
    const int dpi = Expected(window);
    const std::pair<gui::Control*, RECT> rows[] = {
        {&w.field(), {10, 10, 110, 32}},
        {&w.area(), {170, 10, 310, 210}},
        {&w.go(), {10, 220, 90, 250}},
        {&w.two(), {20, 115, 120, 135}},
    };
    for (const auto& [control, layout] : rows) {
        SCOPED_TRACE(control->Name());
        const HWND hwnd = gui::win32::NativeControlOf(*control).hwnd();
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, ::MulDiv(layout.left, dpi, 96));
        EXPECT_EQ(r.top, ::MulDiv(layout.top, dpi, 96));
        EXPECT_EQ(r.right - r.left, ::MulDiv(layout.right - layout.left, dpi, 96));
        EXPECT_EQ(r.bottom - r.top, ::MulDiv(layout.bottom - layout.top, dpi, 96));
        LOGFONTW font{};
        ASSERT_NE(::GetObjectW(reinterpret_cast<HGDIOBJ>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)),
                               sizeof(font), &font),
                  0);
        EXPECT_EQ(font.lfHeight, -::MulDiv(12, dpi, 96));
    }
}

// The driver presses at layout coordinates scaled to pixels; the window hands them back in
// layout units, whatever the scale.
TEST_P(Dpi, PressesReachTheHandlerInLayoutUnits) {
    SplashWindow& s = Open<SplashWindow>();
    Settle();
    gui::testing::MouseDownInWindow(s, 30, 60);
    EXPECT_EQ(SplashWindow::presses, (std::vector<std::pair<int, int>>{{30, 60}}));
}

// A move to a monitor of another DPI lays the window out anew, unless its DPI is forced.
TEST_P(Dpi, MonitorDpiChangeIsFollowedUnlessForced) {
    TestWindow& w = Open<TestWindow>();
    Settle();
    const HWND hwnd = gui::win32::NativeOf(w).hwnd();
    const int dpi = Expected(hwnd);
    const int monitor = 2 * dpi;
    RECT frame{};
    ::GetWindowRect(hwnd, &frame);
    RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(monitor, monitor),
                   reinterpret_cast<LPARAM>(&suggested));
    gui::win32::DriverPump();
    const int now = GetParam() ? dpi : monitor;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, ::MulDiv(320, now, 96));
    EXPECT_EQ(client.bottom, ::MulDiv(260, now, 96));
    RECT field{};
    ::GetWindowRect(gui::win32::NativeControlOf(w.field()).hwnd(), &field);
    EXPECT_EQ(field.right - field.left, ::MulDiv(100, now, 96));
}

INSTANTIATE_TEST_SUITE_P(Win32, Dpi, ::testing::Values(0u, 120u, 144u),
                         [](const ::testing::TestParamInfo<UINT>& row) {
                             return row.param ? "Forced" + std::to_string(row.param)
                                              : std::string("Display");
                         });

} // namespace
} // namespace win32_test
