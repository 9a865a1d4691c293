// A long run in a bare text area of this build's toolkit: one append and one yield point per
// line with the window on screen, as the program's long runs do. Prints the time until the last
// append returns and until the text is shown, and checks that the text came out exact.
//   bench_text_area [lines]   (99,999 unless given)
#include "gui/application.h"
#include "gui/line_breaks.h"
#include "gui/testing/driver.h"
#include "gui/window.h"
#include "gui/yield.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

namespace drive = gui::testing;

class AreaWindow final : public gui::Window {
  public:
    const gui::WindowSettings& Settings() const override {
        static const gui::WindowSettings settings{
            .width = 320, .height = 260, .title = "Text area bench"};
        return settings;
    }
    gui::Control& area() const { return ControlNamed("Area"); }

  protected:
    void CreateControls() override {
        AddControl({.kind = gui::ControlKind::TextArea,
                    .name = "Area",
                    .bounds = {10, 10, 300, 240},
                    .tabIndex = 0},
                   nullptr);
    }
};

class BenchApplication final : public gui::Application {};

} // namespace

int main(int argc, char** argv) {
    drive::InitToolkit(argc, argv);
    static BenchApplication app;
    app.Register();
    const int lines = argc > 1 ? std::atoi(argv[1]) : 99'999;

    AreaWindow& w = gui::MakeWindow<AreaWindow>();
    if (!drive::WaitUntil([&] { return drive::IsOnScreen(w); }, 5000)) {
        std::fprintf(stderr, "the window did not come up\n");
        return 1;
    }
    std::string expected;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < lines; ++i) {
        const std::string line = std::to_string(i * 48271 % 1000000) + "\r\n";
        w.area().AppendText(line);
        expected += line;
        if (!gui::YieldPoint()) {
            std::fprintf(stderr, "the run was stopped at line %d\n", i);
            return 1;
        }
    }
    const auto appended = std::chrono::steady_clock::now();
    drive::ProcessEvents(0);
    const auto shown = std::chrono::steady_clock::now();
    using ms = std::chrono::milliseconds;
    std::printf("%d lines appended with a yield point each: %lld ms, shown after %lld ms\n", lines,
                static_cast<long long>(std::chrono::duration_cast<ms>(appended - start).count()),
                static_cast<long long>(std::chrono::duration_cast<ms>(shown - start).count()));
    // What the user copies out of the area, in the program's line breaks.
#ifdef _WIN32
    constexpr std::string_view kClipboardBreak = "\r\n";
#else
    constexpr std::string_view kClipboardBreak = "\n";
#endif
    drive::PressShortcut(w, &w.area(), "Ctrl+A");
    drive::PressShortcut(w, &w.area(), "Ctrl+C");
    const bool exact = w.area().Text() == expected &&
                       gui::FromControlLines(drive::ClipboardText(), kClipboardBreak) == expected;
    if (!exact)
        std::fprintf(stderr, "the area's text, or the text copied from it, is not the text "
                             "appended\n");
    w.Close();
    drive::ProcessEvents(10);
    return exact ? 0 : 1;
}
