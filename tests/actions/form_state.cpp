#include "form_state.h"

#include "form_layout.h"

#include "app/about_wnd.h"
#include "main_window/window1.h"

#include "gui/control.h"
#include "gui/testing/driver.h"
#include "gui/window.h"

#include <cstdint>
#include <cstdio>

namespace form_actions {

namespace drive = gui::testing;

std::string Printable(std::string_view text, std::size_t keep) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < keep; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7f && b != '\\') {
            out += text[i];
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        }
    }
    if (text.size() > keep)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

namespace {

// The output area may hold 2000 lines: its line count and a digest of the whole text stand for
// it, with its first lines to read.
std::string Summary(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    std::size_t lines = 0;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        lines += c == '\n';
    }
    char digest[24];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(lines) + " lines, digest " + digest + ": " + Printable(text, 60);
}

std::string Flag(const char* name, bool on) {
    return std::string(" ") + name + (on ? "=1" : "=0");
}

} // namespace

std::vector<std::string> ObserveForm(vardelume::Window1& form) {
    std::vector<std::string> lines;
    lines.push_back("btn=" + std::to_string(static_cast<std::int64_t>(form.btn)) +
                    Flag("active", form.Active()));
    lines.push_back("layout=" + std::string(NameOf(LayoutOf(form))));
    for (const auto& control : form.Controls()) {
        std::string line = control->Name() + Flag("visible", control->Visible()) +
                           Flag("enabled", drive::IsEnabled(*control));
        if (control->Kind() == gui::ControlKind::RadioButton)
            line += Flag("value", control->Value());
        const std::string text = control->Text();
        line += " text=";
        line += control.get() == &form.RandomFld() ? Summary(text) : "'" + Printable(text) + "'";
        lines.push_back(std::move(line));
    }
    // The keyboard focus is the front window's: while another window is in front, the main
    // window's focus is not the user's.
    gui::Control* focused = form.Active() ? drive::FocusedControl(form) : nullptr;
    lines.push_back("focus=" + (focused ? focused->Name() : std::string("(none)")));
    int abouts = 0;
    for (gui::Window* w : gui::OpenWindows()) {
        auto* about = dynamic_cast<vardelume::AboutWnd*>(w);
        if (!about || about->Closed())
            continue;
        ++abouts;
        lines.push_back("about" + Flag("visible", about->Visible()) +
                        Flag("active", about->Active()) + Flag("timer", about->Timer1().Pending()));
    }
    if (abouts == 0)
        lines.push_back("about (none)");
    return lines;
}

} // namespace form_actions
