// libFuzzer target over the real program's windows on the Qt backend (offscreen). Each input
// starts from a fresh main window; its bytes become a user's actions through the test driver
// (keys, pastes, edit commands, clicks on every control, Calculate, Clear, leaving and coming
// back, the about window, the pointer over the icon, the citation), and the form's invariants
// are checked after every action. A broken invariant aborts with the actions that led to it.

#include "app/about_wnd.h"
#include "app/startup.h"
#include "main_window/window1.h"
#include "sampling/text_to_int.h"

#include "forwarding_backend.h"

#include "gui/application.h"
#include "gui/backend.h"
#include "gui/control.h"
#include "gui/dialogs.h"
#include "gui/testing/driver.h"
#include "gui/window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace drive = gui::testing;
using vardelume::AboutWnd;
using vardelume::Window1;

__extension__ typedef __int128 Int128;

// Counts that the fuzzer types on purpose stay small, so that an input runs in milliseconds.
constexpr int kTypedCountCap = 50;
// Pasted or typed text may leave any count up to 99999 in the count field (its five-character
// limit). Such a Calculate is clicked only while the input's lines stay within this budget;
// otherwise the click is left out, so one input never draws more than this many lines.
constexpr std::int64_t kLinesPerInput = 2000;
constexpr int kActionsPerInput = 48;
// The about window's four-second hand-over becomes a tenth of a second.
constexpr int kTimerDivisor = 40;

constexpr std::array<std::string_view, 5> kAdvisories{
    "Please select the type of distribution to randomly sample.",
    "Enter lowest random number allowed.",
    "Enter highest random number allowed.",
    "Low value cannot be less than 0.",
    "High value must be higher than low value by \u2265 2.",
};

// The actions of the current input, printed when an invariant breaks.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

[[noreturn]] void Fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "\nfuzz_form: invariant broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::fprintf(stderr, "  after these actions:\n");
    for (const std::string& step : Trace())
        std::fprintf(stderr, "    %s\n", step.c_str());
    std::abort();
}

void Check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds)
        Fail(what, detail);
}

bool IsKnownMessage(std::string_view text) {
    return text == vardelume::kCitation ||
           std::find(kAdvisories.begin(), kAdvisories.end(), text) != kAdvisories.end();
}

// The installed backend with a watch on message boxes: every box the program opens must carry
// one of its own texts and come from an action that may show one. It is checked before the box
// opens, so an unexpected box (the unexpected-error report included) is caught, not dismissed.
class WatchedBackend final : public vardelume::testing::ForwardingBackend {
  public:
    using ForwardingBackend::ForwardingBackend;

    bool boxesExpected = false;

    void showMessage(gui::Window* owner, std::string_view text) override {
        Check(IsKnownMessage(text), "a message box shows a text of no advisory and no citation",
              text);
        Check(boxesExpected, "a message box opens during an action that shows none", text);
        ForwardingBackend::showMessage(owner, text);
    }
};

WatchedBackend* watched = nullptr;

std::vector<std::string> CollectBoxes(const std::function<void()>& action) {
    watched->boxesExpected = true;
    std::vector<std::string> boxes = drive::CollectMessageBoxes(action);
    watched->boxesExpected = false;
    return boxes;
}

// The input's bytes, read front to back; an exhausted input reads as zeros.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Take(std::size_t count) {
        count = std::min(count, size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), count);
        at_ += count;
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A character a keyboard can give: mostly ASCII, else any Unicode scalar value (no surrogate,
// no NUL).
char32_t CharFrom(Bytes& in) {
    const std::uint8_t lead = in.Next();
    if (lead < 0xC0)
        return lead % 0x80 == 0 ? U'0' : char32_t{static_cast<char32_t>(lead % 0x80)};
    if (lead < 0xF0) {
        const char32_t hi = in.Next();
        const auto code = static_cast<char32_t>((hi << 8) | in.Next());
        if (code < 0x80 || (code >= 0xD800 && code <= 0xDFFF))
            return U'\u00e9';
        return code;
    }
    char32_t code = in.Next();
    code = (code << 8) | in.Next();
    code = (code << 8) | in.Next();
    return 0x10000 + code % 0x100000;
}

// The keys the entry fields' filter lets through: the digits, "-", "." and "/" (codes 45 to
// 57), Backspace and Tab. Every other key is swallowed with one beep.
bool PassesFilter(char32_t ch) {
    return (ch >= 45 && ch <= 57) || ch == U'\b' || ch == U'\t';
}

std::size_t CodePoints(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        }
    }
    return out;
}

// What the last Calculate drew: the output area holds only lines of that run.
struct Drawn {
    enum class Kind { Nothing, Uniform, Gaussian } kind = Kind::Nothing;
    std::int64_t low = 0, high = 0;
};

// A number as the Gaussian pattern "+##.000000" writes it: a sign, an integer part without
// leading zeros (none at all for 0), a point, six digits.
bool IsGaussianLine(std::string_view line) {
    if (line.size() < 8 || (line[0] != '+' && line[0] != '-'))
        return false;
    const std::size_t point = line.find('.');
    if (point == std::string_view::npos || line.size() - point != 7)
        return false;
    const std::string_view whole = line.substr(1, point - 1);
    if (!whole.empty() && whole[0] == '0')
        return false;
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(whole) && digits(line.substr(point + 1));
}

// A whole number in decimal without sign or leading zeros, within the run's bounds.
bool IsUniformLine(std::string_view line, const Drawn& drawn) {
    if (line.empty() || (line.size() > 1 && line[0] == '0'))
        return false;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end != line.data() + line.size() || line[0] == '-')
        return false;
    return value >= drawn.low && value <= drawn.high;
}

// The lines of an output text; fails when it holds a partial line or a bare break.
std::vector<std::string_view> OutputLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        Check(end != std::string_view::npos, "the output area holds a partial line",
              Printable(text.substr(0, 80)));
        const std::string_view line = text.substr(0, end);
        Check(line.find_first_of("\r\n") == std::string_view::npos,
              "the output area holds a bare line break", Printable(line));
        lines.push_back(line);
        text.remove_prefix(end + 2);
    }
    return lines;
}

std::string Describe(const Window1& w) {
    std::string s = "btn=" + std::to_string(w.btn);
    const auto flag = [&s](std::string_view name, bool on) {
        s += ' ';
        s += name;
        s += on ? "=1" : "=0";
    };
    flag("UBtn", w.UBtn().Value());
    flag("GBtn", w.GBtn().Value());
    flag("uText", w.uText().Visible());
    flag("gText", w.gText().Visible());
    flag("lowTxt", w.lowTxt().Visible());
    flag("LowFld", w.LowFld().Visible());
    flag("highTxt", w.highTxt().Visible());
    flag("HighFld", w.HighFld().Visible());
    s += " low='" + Printable(w.LowFld().Text()) + "' high='" + Printable(w.HighFld().Text()) +
         "' count='" + Printable(w.repsFld().Text()) + "'";
    return s;
}

// The two shapes of the form. Every activation, Clear and the Uniform button give the first;
// the Gaussian button gives the second.
bool IsUniformShape(const Window1& w) {
    return w.btn == 1 && w.UBtn().Value() && !w.GBtn().Value() && w.uText().Visible() &&
           !w.gText().Visible() && w.lowTxt().Visible() && w.LowFld().Visible() &&
           w.highTxt().Visible() && w.HighFld().Visible();
}

bool IsGaussianShape(const Window1& w) {
    return w.btn == 2 && w.GBtn().Value() && !w.UBtn().Value() && w.gText().Visible() &&
           !w.uText().Visible() && !w.lowTxt().Visible() && !w.LowFld().Visible() &&
           !w.highTxt().Visible() && !w.HighFld().Visible();
}

template <class W> int CountOpen() {
    int count = 0;
    for (gui::Window* w : gui::OpenWindows()) {
        if (dynamic_cast<W*>(w) && !w->Closed())
            ++count;
    }
    return count;
}

AboutWnd* ExistingAboutWindow() {
    for (gui::Window* w : gui::OpenWindows()) {
        if (auto* about = dynamic_cast<AboutWnd*>(w); about && !about->Closed())
            return about;
    }
    return nullptr;
}

std::string FocusName(Window1& w) {
    gui::Control* focused = drive::FocusedControl(w);
    return focused ? focused->Name() : std::string("(none)");
}

// One input's run: the form, what it last drew, and what is left of the line budget.
class Session {
  public:
    explicit Session(Window1& form) : form_(form) {}

    void CheckInvariants();
    // Runs one action read from `in`; false once the program has quit.
    bool Act(Bytes& in);

  private:
    gui::Control& VisibleEntryField(std::uint8_t choice);
    void EnsureActive();
    void Step(std::string text) { Trace().push_back(std::move(text)); }

    void TypeKey(Bytes& in);
    void PressSpecialKey(Bytes& in);
    void Paste(Bytes& in);
    void TypeSmallCount(Bytes& in);
    void TypeBounds(Bytes& in);
    void EditCommand(Bytes& in);
    void ClickControl(Bytes& in);
    void Calculate();
    void Citation();
    void ClickRadio(gui::Control& radio);
    void Clear();
    void LeaveAndReturn();
    void ShowAbout();
    void CloseAbout(Bytes& in);
    void Pointer(Bytes& in);
    void CopyOutput();
    void Quit(Bytes& in);

    Window1& form_;
    Drawn drawn_;
    std::int64_t linesLeft_ = kLinesPerInput;
};

void Session::CheckInvariants() {
    Check(CountOpen<Window1>() == 1, "the main window is not open exactly once");
    Check(CountOpen<AboutWnd>() <= 1, "more than one about window is open");
    Check(IsUniformShape(form_) || IsGaussianShape(form_), "the form is in neither of its shapes",
          Describe(form_));

    const std::string output = form_.RandomFld().Text();
    const std::vector<std::string_view> lines = OutputLines(output);
    Check(lines.empty() || drawn_.kind != Drawn::Kind::Nothing,
          "the output area holds lines that no Calculate drew", Printable(output.substr(0, 80)));
    for (std::string_view line : lines) {
        if (drawn_.kind == Drawn::Kind::Uniform && !IsUniformLine(line, drawn_)) {
            Fail("a line is no whole number within the run's bounds",
                 Printable(line) + " bounds " + std::to_string(drawn_.low) + ".." +
                     std::to_string(drawn_.high));
        }
        if (drawn_.kind == Drawn::Kind::Gaussian && !IsGaussianLine(line))
            Fail("a line does not follow the pattern +##.000000", Printable(line));
    }

    struct Limit {
        gui::Control& field;
        std::size_t characters;
    };
    for (const Limit& limit :
         {Limit{form_.LowFld(), 6}, Limit{form_.HighFld(), 6}, Limit{form_.repsFld(), 5}}) {
        Check(drive::MaxLength(limit.field) == static_cast<int>(limit.characters),
              "an entry field lost its length limit", limit.field.Name());
        const std::string text = limit.field.Text();
        Check(CodePoints(text) <= limit.characters, "an entry field exceeds its length limit",
              limit.field.Name() + " '" + Printable(text) + "'");
    }
}

gui::Control& Session::VisibleEntryField(std::uint8_t choice) {
    std::array<gui::Control*, 3> fields{&form_.LowFld(), &form_.HighFld(), &form_.repsFld()};
    gui::Control* field = fields[choice % 3];
    return field->Visible() ? *field : form_.repsFld(); // the count field is always shown
}

void Session::TypeKey(Bytes& in) {
    gui::Control& field = VisibleEntryField(in.Next());
    const char32_t ch = CharFrom(in);
    Step("type U+" + std::to_string(static_cast<std::uint32_t>(ch)) + " into " + field.Name());
    const std::string before = field.Text();
    const long beeps = gui::BeepCount();
    drive::TypeChar(field, ch);
    if (PassesFilter(ch)) {
        Check(gui::BeepCount() == beeps, "a key the filter lets through beeps", field.Name());
    } else {
        Check(gui::BeepCount() == beeps + 1, "a refused key does not beep exactly once",
              field.Name());
        Check(field.Text() == before, "a refused key changes the field", field.Name());
    }
}

void Session::PressSpecialKey(Bytes& in) {
    using drive::SpecialKey;
    static constexpr std::array kKeys{SpecialKey::Backspace, SpecialKey::Tab,    SpecialKey::Return,
                                      SpecialKey::Escape,    SpecialKey::Delete, SpecialKey::Left,
                                      SpecialKey::Right,     SpecialKey::Up,     SpecialKey::Down,
                                      SpecialKey::Home,      SpecialKey::End};
    gui::Control& field = VisibleEntryField(in.Next());
    const std::size_t which = in.Next() % kKeys.size();
    Step("special key #" + std::to_string(which) + " in " + field.Name());
    const std::string before = field.Text();
    const long beeps = gui::BeepCount();
    drive::PressKey(field, kKeys[which]);
    if (which <= 1) { // Backspace and Tab pass the filter
        Check(gui::BeepCount() == beeps, "Backspace or Tab beeps", field.Name());
    } else {
        Check(gui::BeepCount() == beeps + 1, "a refused special key does not beep exactly once",
              field.Name());
        Check(field.Text() == before, "a refused special key changes the field", field.Name());
    }
}

// Arbitrary bytes through the clipboard, by the shortcut or the Edit menu; pasting bypasses
// the key filter and its beep, but not the field's length limit.
void Session::Paste(Bytes& in) {
    gui::Control& field = VisibleEntryField(in.Next());
    const bool throughMenu = in.Next() & 1;
    const std::string text = in.Take(in.Next() % 24);
    Step(std::string("paste '") + Printable(text) + "' into " + field.Name() +
         (throughMenu ? " by the menu" : " by Ctrl+V"));
    drive::SetClipboardText(text);
    const long beeps = gui::BeepCount();
    if (throughMenu) {
        drive::Click(field);
        drive::ChooseMenuItem(form_, "EditPaste");
    } else {
        drive::PressShortcut(form_, &field, "Ctrl+V");
    }
    Check(gui::BeepCount() == beeps, "pasting beeps", field.Name());
}

// A count of at most kTypedCountCap, typed over the whole field.
void Session::TypeSmallCount(Bytes& in) {
    const std::string count = std::to_string(in.Next() % (kTypedCountCap + 1));
    Step("type count " + count);
    drive::SelectAll(form_.repsFld());
    drive::TypeText(form_.repsFld(), count);
    Check(form_.repsFld().Text() == count, "typed digits do not replace the selected count",
          Printable(form_.repsFld().Text()));
}

// Small bounds, typed over both fields, so that Calculate often draws.
void Session::TypeBounds(Bytes& in) {
    if (!form_.LowFld().Visible())
        return;
    const int low = in.Next() % 20;
    const std::string lowText = std::to_string(low);
    const std::string highText = std::to_string(low + in.Next() % 40);
    Step("type bounds " + lowText + " and " + highText);
    for (auto [field, text] :
         {std::pair{&form_.LowFld(), lowText}, std::pair{&form_.HighFld(), highText}}) {
        drive::SelectAll(*field);
        drive::TypeText(*field, text);
        Check(field->Text() == text, "typed digits do not replace the selected bound",
              field->Name() + " '" + Printable(field->Text()) + "'");
    }
}

// Undo, Cut, Copy, Clear and Select All on an entry field, by shortcut or menu.
void Session::EditCommand(Bytes& in) {
    gui::Control& field = VisibleEntryField(in.Next());
    const int which = in.Next() % 6;
    Step("edit command #" + std::to_string(which) + " on " + field.Name());
    const long beeps = gui::BeepCount();
    switch (which) {
    case 0:
        drive::PressShortcut(form_, &field, "Ctrl+Z");
        break;
    case 1:
        drive::PressShortcut(form_, &field, "Ctrl+X");
        break;
    case 2:
        drive::PressShortcut(form_, &field, "Ctrl+C");
        break;
    case 3:
        drive::SelectAll(field);
        break;
    case 4:
        drive::Click(field);
        drive::ChooseMenuItem(form_, "EditClear");
        break;
    default:
        drive::Click(field);
        drive::ChooseMenuItem(form_, "EditUndo");
        break;
    }
    Check(gui::BeepCount() == beeps, "an edit command beeps", field.Name());
}

// Calculate, against the request's rules stated here once more: the advisory in its order of
// precedence, or exactly the requested number of lines.
void Session::Calculate() {
    const std::string low = form_.LowFld().Text();
    const std::string high = form_.HighFld().Text();
    const std::string countText = form_.repsFld().Text();
    const std::int64_t kind = form_.btn;
    std::optional<std::string_view> advisory;
    Drawn next;
    if (kind == 0) {
        advisory = kAdvisories[0];
    } else if (kind == 1) {
        const std::int64_t lowValue = sampling::TextToInt(low);
        const std::int64_t highValue = sampling::TextToInt(high);
        if (low.empty())
            advisory = kAdvisories[1];
        else if (high.empty())
            advisory = kAdvisories[2];
        else if (lowValue < 0)
            advisory = kAdvisories[3];
        else if (Int128{highValue} - lowValue < 2)
            advisory = kAdvisories[4];
        next = {Drawn::Kind::Uniform, lowValue, highValue};
    } else if (kind == 2) {
        next.kind = Drawn::Kind::Gaussian;
    }
    const std::int64_t count = advisory || next.kind == Drawn::Kind::Nothing
                                   ? 0
                                   : std::max<std::int64_t>(0, sampling::TextToInt(countText));
    if (count > linesLeft_) {
        Step("Calculate left out: count '" + Printable(countText) + "' is over the budget");
        return;
    }
    linesLeft_ -= count;
    Step("Calculate: btn=" + std::to_string(kind) + " low='" + Printable(low) + "' high='" +
         Printable(high) + "' count='" + Printable(countText) + "'");

    const long beeps = gui::BeepCount();
    const std::vector<std::string> boxes = CollectBoxes([&] { drive::Click(form_.CalcBtn()); });
    if (advisory) {
        Check(boxes == std::vector<std::string>{std::string(*advisory)},
              "Calculate does not show the one advisory due",
              std::string(*advisory) + " / shown " + std::to_string(boxes.size()));
        Check(gui::BeepCount() == beeps + (kind == 0 ? 0 : 1),
              "an advisory does not come with its beep");
        Check(form_.RandomFld().Text().empty(), "the output area is not empty after an advisory");
        drawn_ = {};
        return;
    }
    if (!boxes.empty())
        Fail("Calculate shows a message box for a valid request", boxes.front());
    Check(gui::BeepCount() == beeps, "a valid request beeps");
    drawn_ = next;
    const std::string output = form_.RandomFld().Text();
    const std::size_t lines = OutputLines(output).size();
    Check(static_cast<std::int64_t>(lines) == count, "Calculate does not draw the count asked for",
          std::to_string(lines) + " lines for count " + std::to_string(count));
}

void Session::Citation() {
    Step("click the citation picture");
    const std::vector<std::string> boxes = CollectBoxes([&] { drive::Click(form_.Canvas3()); });
    Check(boxes == std::vector<std::string>{std::string(vardelume::kCitation)},
          "the citation picture does not show the citation once");
}

// Either radio button starts a fresh request of its kind.
void Session::ClickRadio(gui::Control& radio) {
    const bool gaussian = &radio == &form_.GBtn();
    Step(std::string("click ") + radio.Name());
    drive::Click(radio);
    Check(gaussian ? IsGaussianShape(form_) : IsUniformShape(form_),
          "a distribution button does not give its shape", Describe(form_));
    Check(form_.LowFld().Text().empty() && form_.HighFld().Text().empty() &&
              form_.RandomFld().Text().empty() && form_.repsFld().Text() == "1",
          "a distribution button does not start a fresh request", Describe(form_));
    const std::string focus = FocusName(form_);
    Check(focus == (gaussian ? "repsFld" : "LowFld"),
          "a distribution button moves the focus "
          "elsewhere",
          focus);
}

void Session::Clear() {
    Step("click Clear");
    drive::Click(form_.ClearBtn());
    Check(IsUniformShape(form_), "Clear does not give the uniform shape", Describe(form_));
    Check(form_.LowFld().Text().empty() && form_.HighFld().Text().empty() &&
              form_.RandomFld().Text().empty() && form_.repsFld().Text() == "1",
          "Clear does not reset the fields", Describe(form_));
    Check(FocusName(form_) == "LowFld", "Clear does not put the focus in the low field",
          FocusName(form_));
}

// Any control, as the pointer finds it; controls that run no handler of the program's change
// nothing of the form while it is the active window.
void Session::ClickControl(Bytes& in) {
    const auto& controls = form_.Controls();
    gui::Control& control = *controls[in.Next() % controls.size()];
    if (!control.Visible())
        return;
    if (&control == &form_.CalcBtn())
        return Calculate();
    if (&control == &form_.Canvas3())
        return Citation();
    if (&control == &form_.UBtn() || &control == &form_.GBtn())
        return ClickRadio(control);
    if (&control == &form_.ClearBtn())
        return Clear();
    Step("click " + control.Name());
    const bool active = form_.Active();
    const std::string before = Describe(form_) + " out=" + form_.RandomFld().Text();
    drive::Click(control);
    if (active) {
        Check(Describe(form_) + " out=" + form_.RandomFld().Text() == before,
              "a click on a control without a handler changes the form", control.Name());
    }
}

// Coming back to the window brings the form into its uniform shape, the count back to "1" and
// the focus to the low field, keeping the bounds and the drawn numbers.
void Session::LeaveAndReturn() {
    Step("leave and return");
    const std::string output = form_.RandomFld().Text();
    drive::LeaveAndReturn(form_);
    if (!form_.Active())
        return;
    Check(IsUniformShape(form_) && form_.repsFld().Text() == "1",
          "an activation does not give the uniform shape with a count of 1", Describe(form_));
    Check(form_.RandomFld().Text() == output, "an activation changes the drawn numbers");
    Check(FocusName(form_) == "LowFld", "an activation does not focus the low field",
          FocusName(form_));
}

void Session::ShowAbout() {
    Step("About Vardelume");
    drive::ChooseMenuItem(form_, "AppleAboutVardelume");
    AboutWnd* about = ExistingAboutWindow();
    Check(about && about->Visible(), "About does not show the about window");
}

// A key or a click anywhere in the about window closes it; when none is shown, time passes
// for its timer instead.
void Session::CloseAbout(Bytes& in) {
    AboutWnd* about = ExistingAboutWindow();
    const std::uint8_t how = in.Next();
    if (!about || !about->Visible()) {
        Step("wait for the about window's timer");
        drive::ProcessEvents(AboutWnd::kHandOverMs / kTimerDivisor + 20);
        return;
    }
    if (how & 1) {
        const char32_t ch = CharFrom(in);
        Step("key U+" + std::to_string(static_cast<std::uint32_t>(ch)) + " in the about window");
        drive::KeyInWindow(*about, ch);
    } else {
        const int x = in.Next() % 300;
        const int y = in.Next() % 150;
        Step("press at " + std::to_string(x) + "," + std::to_string(y) + " in the about window");
        drive::MouseDownInWindow(*about, x, y);
    }
    AboutWnd* after = ExistingAboutWindow();
    Check(!after || !after->Visible(), "a key or click leaves the about window on screen");
}

// The author credit shows exactly while the pointer is over the icon.
void Session::Pointer(Bytes& in) {
    const bool enter = in.Next() & 1;
    Step(enter ? "pointer enters the icon" : "pointer leaves the icon");
    if (enter)
        drive::PointerEnter(form_.Canvas2());
    else
        drive::PointerLeave(form_.Canvas2());
    Check(form_.cTxt().Visible() == enter, "the author credit does not follow the pointer");
}

// Select All and Copy in the output area give the drawn lines, with the platform's breaks.
void Session::CopyOutput() {
    Step("copy the output area");
    const std::string output = form_.RandomFld().Text();
    drive::SetClipboardText("");
    drive::Click(form_.RandomFld());
    drive::SelectAll(form_.RandomFld());
    drive::PressShortcut(form_, &form_.RandomFld(), "Ctrl+C");
    std::string copied;
    for (char ch : drive::ClipboardText()) {
        if (ch == '\n' && (copied.empty() || copied.back() != '\r'))
            copied += '\r';
        copied += ch;
    }
    // The copy of a text that ends with a break may leave that last break out.
    if (copied.size() + 2 == output.size())
        copied += "\r\n";
    Check(copied == output, "copying the output area does not give the drawn lines",
          Printable(copied.substr(0, 80)));
}

void Session::Quit(Bytes& in) {
    const bool byMenuKey = in.Next() & 1;
    Step(byMenuKey ? "Ctrl+Q" : "close the main window");
    if (byMenuKey)
        drive::PressShortcut(form_, nullptr, "Ctrl+Q");
    else
        drive::CloseByUser(form_);
    Check(drive::ExitCodeRequested() == 0, "quitting does not ask for exit code 0");
    drive::ProcessEvents(0);
    Check(CountOpen<Window1>() == 0 && CountOpen<AboutWnd>() == 0,
          "a window is still open after quitting");
}

// Keys and clicks reach only the window in front: when the about window was closed (or is in
// front), the user brings the main window back first, as the window system would.
void Session::EnsureActive() {
    if (form_.Active())
        return;
    Step("(the main window comes back to the front)");
    drive::LeaveAndReturn(form_);
    Check(form_.Active(), "the main window does not come back to the front");
}

bool Session::Act(Bytes& in) {
    const int action = in.Next() % 20;
    if (action != 15)
        EnsureActive();
    switch (action) {
    case 0:
    case 1:
    case 2:
    case 3:
        TypeKey(in);
        break;
    case 4:
        PressSpecialKey(in);
        break;
    case 5:
    case 6:
        Paste(in);
        break;
    case 7:
        TypeSmallCount(in);
        break;
    case 8:
        TypeBounds(in);
        break;
    case 9:
        EditCommand(in);
        break;
    case 10:
    case 11:
        ClickControl(in);
        break;
    case 12:
        Calculate();
        break;
    case 13:
        LeaveAndReturn();
        break;
    case 14:
        ShowAbout();
        break;
    case 15:
        CloseAbout(in);
        break;
    case 16:
        Pointer(in);
        break;
    case 17:
        CopyOutput();
        break;
    case 18:
        if (form_.GBtn().Visible())
            ClickRadio(in.Next() & 1 ? form_.GBtn() : form_.UBtn());
        break;
    default:
        if (in.Next() % 8 == 0) {
            Quit(in);
            return false;
        }
        Clear();
        break;
    }
    drive::ProcessEvents(0);
    return true;
}

void CloseAllWindows() {
    gui::CloseAllWindows();
    drive::ProcessEvents(0);
    drive::ResetQuitState();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt sees only the program name: the fuzzer's own options are not for it.
    static char* qtArgv[] = {(*argv)[0], nullptr};
    int qtArgc = 1;
    drive::InitToolkit(qtArgc, qtArgv);
    static WatchedBackend backend(gui::Backend());
    gui::InstallBackend(&backend);
    watched = &backend;
    vardelume::EarlyStartup();
    gui::SetQuitWhenNoWindowsRemain(false);
    drive::SetTimerDivisor(kTimerDivisor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Trace().clear();
    CloseAllWindows();
    drive::SetClipboardText("");
    Window1& form = vardelume::shared::Window1();
    Check(drive::WaitUntil([&] { return drive::IsOnScreen(form) && form.Active(); }, 5000),
          "the main window does not come up active");
    Session session(form);
    session.CheckInvariants();
    Bytes in(data, size);
    for (int i = 0; i < kActionsPerInput && !in.Empty(); ++i) {
        if (!session.Act(in))
            return 0;
        session.CheckInvariants();
    }
    CloseAllWindows();
    return 0;
}
