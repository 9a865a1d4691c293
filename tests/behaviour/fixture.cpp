#include "fixture.h"

#include "gui/application.h"
#include "gui/window.h"

#include <algorithm>
#include <ostream>

namespace vardelume::testing {

void PrintTo(const FormShape& s, std::ostream* os) {
    *os << "{btn=" << s.btn << " U=" << s.uniformChosen << " G=" << s.gaussianChosen
        << " layout=" << form_actions::NameOf(s.layout) << " low='"
        << s.low << "' high='" << s.high << "' count='" << s.count << "' output="
        << s.output.size() << " chars, focus=" << s.focus << "}";
}

FormShape ShapeOf(const Window1& w) {
    gui::Control* focused = drive::FocusedControl(const_cast<Window1&>(w));
    return FormShape{
        .btn = static_cast<std::int64_t>(w.btn),
        .uniformChosen = w.UBtn().Value(),
        .gaussianChosen = w.GBtn().Value(),
        .layout = form_actions::LayoutOf(w),
        .low = w.LowFld().Text(),
        .high = w.HighFld().Text(),
        .count = w.repsFld().Text(),
        .output = w.RandomFld().Text(),
        .focus = focused ? focused->Name() : std::string(),
    };
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "output does not end with a line break: '" << text << "'";
            break;
        }
        const std::string_view line = text.substr(0, end);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << "stray line break";
        lines.emplace_back(line);
        text.remove_prefix(end + 2);
    }
    return lines;
}

void CloseAllWindows() {
    gui::CloseAllWindows();
    drive::ProcessEvents(10);
    drive::ResetQuitState();
}

void MainWindowTest::SetUp() {
    drive::ResetQuitState();
    window_ = &shared::Window1();
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*window_); }, 5000));
    ASSERT_TRUE(drive::WaitUntil([&] { return window_->Active(); }, 5000));
    drive::ProcessEvents(10);
}

void MainWindowTest::TearDown() { CloseAllWindows(); }

std::vector<std::string> MainWindowTest::Calculate() {
    return drive::CollectMessageBoxes([&] { drive::Click(form().CalcBtn()); });
}

void MainWindowTest::TypeInto(gui::Control& field, std::string_view text) {
    drive::Click(field);
    drive::TypeText(field, text);
}

} // namespace vardelume::testing
