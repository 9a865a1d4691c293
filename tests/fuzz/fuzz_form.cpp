// libFuzzer target over the real program's windows on the Qt backend (offscreen). Each input's
// bytes become a user's actions (tests/actions/form_actions.h: keys, pastes, edit commands,
// clicks on every control, Calculate, Clear, leaving and coming back, the about window, the
// pointer over the icon, the citation), carried out through the test driver, and the form's
// invariants are checked after every action. A broken invariant aborts with the actions that
// led to it, written as a script for the seed corpus.
//
// Each input starts from the state of a freshly started main window. Building the windows anew
// for every input would cost more than the input's actions, so the form is put back instead
// (Clear, the credit shown, the about window hidden with its hand-over pending); that the
// result reads exactly as a fresh window does is checked at the start of every input. Most
// inputs run with painting held (paint_hold.h), and the details of a broken invariant are
// written only when one breaks.

#include "app/about_wnd.h"
#include "app/startup.h"
#include "main_window/window1.h"
#include "sampling/random_source.h"
#include "sampling/text_to_int.h"

#include "form_actions.h"
#include "form_layout.h"
#include "form_performer.h"
#include "form_state.h"
#include "forwarding_backend.h"
#include "paint_hold.h"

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
#include <type_traits>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define FUZZ_FORM_LEAK_CHECKS 1
#endif
#endif

namespace {

namespace drive = gui::testing;
using form_actions::Action;
using form_actions::Kind;
using form_actions::Printable;
using vardelume::AboutWnd;
using vardelume::Window1;

__extension__ typedef __int128 Int128;

constexpr std::size_t kActionsPerInput = 48;
// One input in this many is drawn (paint_hold.h).
constexpr std::uint64_t kInputsPerPaintedInput = 16;
// How often the leak checker looks at the whole heap (see CheckForLeaks).
constexpr std::uint64_t kInputsPerLeakCheck = 256;
// Every input draws the same numbers from the same actions.
constexpr std::uint64_t kSeed = 20261214;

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

void Check(bool holds, std::string_view what) {
    if (!holds)
        Fail(what);
}

// The detail is a name, or a function that writes it: most details cost more to write than the
// check itself, and the checks run after every action, so they are written only for a failure.
template <class Detail> void Check(bool holds, std::string_view what, Detail&& detail) {
    if (holds)
        return;
    if constexpr (std::is_invocable_v<Detail>)
        Fail(what, std::string(detail()));
    else
        Fail(what, std::string_view(detail));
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
              [&] { return Printable(text); });
        Check(boxesExpected, "a message box opens during an action that shows none",
              [&] { return Printable(text); });
        ForwardingBackend::showMessage(owner, text);
    }
};

WatchedBackend* watched = nullptr;

std::size_t CodePoints(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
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
              [&] { return Printable(text.substr(0, 80)); });
        const std::string_view line = text.substr(0, end);
        Check(line.find_first_of("\r\n") == std::string_view::npos,
              "the output area holds a bare line break", [&] { return Printable(line); });
        lines.push_back(line);
        text.remove_prefix(end + 2);
    }
    return lines;
}

std::string Describe(const Window1& w) {
    std::string s = "btn=" + std::to_string(static_cast<std::int64_t>(w.btn));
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
    return w.btn == sampling::DistributionKind::Uniform && w.UBtn().Value() && !w.GBtn().Value() &&
           form_actions::LayoutOf(w) == form_actions::FormLayout::Uniform;
}

bool IsGaussianShape(const Window1& w) {
    return w.btn == sampling::DistributionKind::Gaussian && w.GBtn().Value() && !w.UBtn().Value() &&
           form_actions::LayoutOf(w) == form_actions::FormLayout::Gaussian;
}

template <class W> int CountOpen() {
    int count = 0;
    for (gui::Window* w : gui::OpenWindows()) {
        if (dynamic_cast<W*>(w) && !w->Closed())
            ++count;
    }
    return count;
}

std::string FocusName(Window1& w) {
    gui::Control* focused = drive::FocusedControl(w);
    return focused ? focused->Name() : std::string("(none)");
}

// One input's run: the form, what it last drew, and the actions' performer.
class Session {
  public:
    explicit Session(Window1& form) : form_(form), performer_(form) {}

    void CheckInvariants();
    // Carries out one action with its checks; false once the program has quit.
    bool Act(const Action& action);

  private:
    void Calculate(const Action& action);
    void ClickControl(const Action& action);
    void Citation(const Action& action);
    void ClickRadio(const Action& action, bool gaussian);
    void Clear(const Action& action);
    void CopyOutput(const Action& action);
    form_actions::Outcome Carry(const Action& action, bool boxesExpected = false);

    Window1& form_;
    form_actions::Performer performer_;
    Drawn drawn_;
};

void Session::CheckInvariants() {
    Check(CountOpen<Window1>() == 1, "the main window is not open exactly once");
    Check(CountOpen<AboutWnd>() <= 1, "more than one about window is open");
    Check(IsUniformShape(form_) || IsGaussianShape(form_), "the form is in neither of its shapes",
          [&] { return Describe(form_); });

    const std::string output = form_.RandomFld().Text();
    const std::vector<std::string_view> lines = OutputLines(output);
    Check(lines.empty() || drawn_.kind != Drawn::Kind::Nothing,
          "the output area holds lines that no Calculate drew",
          [&] { return Printable(output.substr(0, 80)); });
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
              [&] { return limit.field.Name() + " '" + Printable(text) + "'"; });
    }
}

form_actions::Outcome Session::Carry(const Action& action, bool boxesExpected) {
    watched->boxesExpected = boxesExpected;
    form_actions::Outcome outcome = performer_.Carry(action);
    watched->boxesExpected = false;
    return outcome;
}

bool Session::Act(const Action& a) {
    if (const form_actions::BringBack back = performer_.Prepare(a);
        back != form_actions::BringBack::NotNeeded) {
        Trace().push_back("# (the main window comes back to the front)");
        Check(back == form_actions::BringBack::Done && form_.Active(),
              "the main window does not come back to the front");
    }
    Trace().push_back(ToText(a));
    gui::Control& field = performer_.EntryField(a.field);
    const std::string before = field.Text();
    const long beeps = gui::BeepCount();
    switch (a.kind) {
    case Kind::Type:
        Carry(a);
        if (vardelume::KeyFilterPasses(static_cast<std::int64_t>(a.ch))) {
            Check(gui::BeepCount() == beeps, "a key the filter lets through beeps", field.Name());
        } else {
            Check(gui::BeepCount() == beeps + 1, "a refused key does not beep exactly once",
                  field.Name());
            Check(field.Text() == before, "a refused key changes the field", field.Name());
        }
        break;
    case Kind::Key:
        Carry(a);
        if (a.key == form_actions::Key::Backspace || a.key == form_actions::Key::Tab) {
            Check(gui::BeepCount() == beeps, "Backspace or Tab beeps", field.Name());
        } else {
            Check(gui::BeepCount() == beeps + 1, "a refused special key does not beep exactly once",
                  field.Name());
            Check(field.Text() == before, "a refused special key changes the field", field.Name());
        }
        break;
    case Kind::Paste:
        // Pasting bypasses the key filter and its beep, but not the field's length limit.
        Carry(a);
        Check(gui::BeepCount() == beeps, "pasting beeps", field.Name());
        break;
    case Kind::Count:
        Carry(a);
        Check(form_.repsFld().Text() == std::to_string(a.a),
              "typed digits do not replace the selected count",
              [&] { return Printable(form_.repsFld().Text()); });
        break;
    case Kind::Bounds: {
        const bool shown = form_.LowFld().Visible();
        Carry(a);
        if (shown) {
            Check(form_.LowFld().Text() == std::to_string(a.a) &&
                      form_.HighFld().Text() == std::to_string(a.b),
                  "typed digits do not replace the selected bounds",
                  [&] { return Describe(form_); });
        }
        break;
    }
    case Kind::Edit:
        Carry(a);
        Check(gui::BeepCount() == beeps, "an edit command beeps", field.Name());
        break;
    case Kind::Click:
        ClickControl(a);
        break;
    case Kind::Calculate:
        Calculate(a);
        break;
    case Kind::LeaveAndReturn: {
        // Coming back brings the form into its uniform shape, the count back to "1" and the
        // focus to the low field, keeping the bounds and the drawn numbers.
        const std::string output = form_.RandomFld().Text();
        Check(!Carry(a).notBack && form_.Active(),
              "the main window is not active again after leaving and coming back");
        Check(IsUniformShape(form_) && form_.repsFld().Text() == "1",
              "an activation does not give the uniform shape with a count of 1",
              [&] { return Describe(form_); });
        Check(form_.RandomFld().Text() == output, "an activation changes the drawn numbers");
        Check(FocusName(form_) == "LowFld", "an activation does not focus the low field",
              [&] { return FocusName(form_); });
        break;
    }
    case Kind::About:
        Carry(a);
        Check(form_actions::ShownAboutWindow() != nullptr, "About does not show the about window");
        break;
    case Kind::AboutKey:
    case Kind::AboutPress: {
        // A key or a click anywhere in the about window closes it; when none is shown, time
        // passes for its timer instead.
        const bool shown = form_actions::ShownAboutWindow() != nullptr;
        Carry(a);
        if (shown) {
            Check(form_actions::ShownAboutWindow() == nullptr,
                  "a key or click leaves the about window on screen");
        }
        break;
    }
    case Kind::Pointer: {
        // The author credit shows once the pointer enters the icon and hides once it leaves.
        const bool moves = performer_.PointerOverIcon() != a.flag;
        const bool shown = form_.cTxt().Visible();
        Carry(a);
        Check(form_.cTxt().Visible() == (moves ? a.flag : shown),
              "the author credit does not follow the pointer");
        break;
    }
    case Kind::CopyOutput:
        CopyOutput(a);
        break;
    case Kind::Choose:
        ClickRadio(a, a.flag);
        break;
    case Kind::Clear:
        Clear(a);
        break;
    case Kind::Quit:
        Carry(a);
        Check(drive::ExitCodeRequested() == 0, "quitting does not ask for exit code 0");
        Check(CountOpen<Window1>() == 0 && CountOpen<AboutWnd>() == 0,
              "a window is still open after quitting");
        return false;
    }
    return true;
}

// Calculate, against the request's rules stated here once more: the advisory in its order of
// precedence, or exactly the requested number of lines.
void Session::Calculate(const Action& action) {
    const std::string low = form_.LowFld().Text();
    const std::string high = form_.HighFld().Text();
    const std::string countText = form_.repsFld().Text();
    const std::int64_t kind = static_cast<std::int64_t>(form_.btn);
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
    Trace().push_back("#   with btn=" + std::to_string(kind) + " low='" + Printable(low) +
                      "' high='" + Printable(high) + "' count='" + Printable(countText) + "'");
    Check(performer_.LinesDue() == count, "the planner and these rules disagree on the count",
          [&] { return std::to_string(performer_.LinesDue()) + " / " + std::to_string(count); });

    const long beeps = gui::BeepCount();
    watched->boxesExpected = true;
    const form_actions::Outcome outcome = performer_.Carry(action);
    watched->boxesExpected = false;
    if (outcome.leftOut) {
        Trace().push_back("#   (left out: over the input's line budget)");
        return;
    }
    const std::vector<std::string>& boxes = outcome.boxes;
    if (advisory) {
        Check(boxes == std::vector<std::string>{std::string(*advisory)},
              "Calculate does not show the one advisory due",
              [&] { return std::string(*advisory) + " / shown " + std::to_string(boxes.size()); });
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
          [&] { return std::to_string(lines) + " lines for count " + std::to_string(count); });
}

void Session::Citation(const Action& action) {
    const std::vector<std::string> boxes = Carry(action, true).boxes;
    Check(boxes == std::vector<std::string>{std::string(vardelume::kCitation)},
          "the citation picture does not show the citation once");
}

// Either radio button starts a fresh request of its kind.
void Session::ClickRadio(const Action& action, bool gaussian) {
    Carry(action);
    Check(gaussian ? IsGaussianShape(form_) : IsUniformShape(form_),
          "a distribution button does not give its shape", [&] { return Describe(form_); });
    Check(form_.LowFld().Text().empty() && form_.HighFld().Text().empty() &&
              form_.RandomFld().Text().empty() && form_.repsFld().Text() == "1",
          "a distribution button does not start a fresh request", [&] { return Describe(form_); });
    const std::string focus = FocusName(form_);
    Check(focus == (gaussian ? "repsFld" : "LowFld"),
          "a distribution button moves the focus elsewhere", focus);
}

void Session::Clear(const Action& action) {
    Carry(action);
    Check(IsUniformShape(form_), "Clear does not give the uniform shape",
          [&] { return Describe(form_); });
    Check(form_.LowFld().Text().empty() && form_.HighFld().Text().empty() &&
              form_.RandomFld().Text().empty() && form_.repsFld().Text() == "1",
          "Clear does not reset the fields", [&] { return Describe(form_); });
    Check(FocusName(form_) == "LowFld", "Clear does not put the focus in the low field",
          [&] { return FocusName(form_); });
}

// Any control, as the pointer finds it; controls that run no handler of the program's change
// nothing of the form while it is the active window.
void Session::ClickControl(const Action& action) {
    gui::Control& control = *form_.Controls().at(static_cast<std::size_t>(action.a));
    if (!control.Visible())
        return;
    if (&control == &form_.CalcBtn())
        return Calculate(action);
    if (&control == &form_.Canvas3())
        return Citation(action);
    if (&control == &form_.UBtn() || &control == &form_.GBtn())
        return ClickRadio(action, &control == &form_.GBtn());
    if (&control == &form_.ClearBtn())
        return Clear(action);
    const bool active = form_.Active();
    const std::string before = Describe(form_) + " out=" + form_.RandomFld().Text();
    Carry(action);
    if (active) {
        Check(Describe(form_) + " out=" + form_.RandomFld().Text() == before,
              "a click on a control without a handler changes the form", control.Name());
    }
}

// Select All and Copy in the output area give the drawn lines, with the platform's breaks.
void Session::CopyOutput(const Action& action) {
    const std::string output = form_.RandomFld().Text();
    Carry(action);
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
          [&] { return Printable(copied.substr(0, 80)); });
}

// ---- the form each input starts from

// The main window as start-up leaves it: shown and active, with its about window made and hidden.
Window1& FreshForm() {
    gui::CloseAllWindows();
    drive::ProcessEvents(0);
    drive::ResetQuitState();
    Window1& form = vardelume::shared::Window1();
    Check(drive::WaitUntil([&] { return drive::IsOnScreen(form) && form.Active(); }, 5000),
          "the main window does not come up active");
    return form;
}

// How a fresh main window reads, taken once from the first one.
std::vector<std::string>& FreshState() {
    static std::vector<std::string> state;
    return state;
}

bool runningInput = false;
std::uint64_t inputsRun = 0;

// The leak checker runs over the whole heap every kInputsPerLeakCheck inputs and once more at the
// end. The fuzzer's own check after each input is left off (run with -detect_leaks=0): it runs an
// input a second time and then scans the heap whenever the input allocated more than it freed,
// and the toolkit frees some of its bookkeeping only later (a window's activation leaves a
// connection that a later one frees), so every input that moved the activation between windows
// paid for a second run and a heap scan.
// A leak found here is reported with the allocation's stack, as the fuzzer's check would.
void CheckForLeaks() {
#ifdef FUZZ_FORM_LEAK_CHECKS
    if (__lsan_do_recoverable_leak_check() != 0) {
        std::fprintf(stderr, "\nfuzz_form: memory leaked within the last %llu inputs (above)\n",
                     static_cast<unsigned long long>(kInputsPerLeakCheck));
        std::abort();
    }
#endif
}

// The windows stay open from one input to the next. Destroyed at exit, they would go after some
// of the toolkit's own globals that their widgets still need; so once the fuzzer is done the
// process ends here, before any of them is torn down (leaks are checked after every input). An
// exit from inside an input is left to the fuzzer, which reports it.
void EndWithoutTeardown() {
    if (runningInput)
        return;
    CheckForLeaks();
    std::fflush(nullptr);
    std::_Exit(0);
}

Window1* OpenMainWindow() {
    return gui::OpenWindowOf<Window1>();
}

// Puts the form back as a fresh one reads: Clear gives the fields, the radio buttons, the kind
// and the focus; the credit shows again; the about window is hidden with its hand-over timer
// started anew; the main window is the active one. A closed main window (the input quit) is
// built anew. It runs at the end of each input, so that what an input allocated is freed again
// within the same run: the fuzzer looks for leaks in runs that allocate more than they free.
void PutBack() {
    drive::ResetQuitState();
    Window1* form = OpenMainWindow();
    if (!form) {
        FreshForm();
        return;
    }
    form->ClearBtn_Action(form->ClearBtn());
    form->cTxt().SetVisible(true);
    AboutWnd& about = vardelume::shared::AboutWnd();
    about.Hide();
    about.Timer1().Start();
    if (!form->Active())
        Check(drive::LeaveAndReturn(*form), "the main window put back does not become active");
    drive::SetClipboardText("");
    drive::ProcessEvents(0);
}

// The form an input starts from, checked to read exactly as a fresh main window does.
Window1& StartingForm() {
    Window1* form = OpenMainWindow();
    if (!form) {
        form = &FreshForm();
        static const bool endsAtExit = std::atexit(EndWithoutTeardown) == 0;
        (void)endsAtExit;
    }
    sampling::RandomSource::Shared() = sampling::RandomSource(kSeed);
    const std::vector<std::string> state = form_actions::ObserveForm(*form);
    if (FreshState().empty())
        FreshState() = state;
    for (std::size_t i = 0; i < state.size() || i < FreshState().size(); ++i) {
        const std::string now = i < state.size() ? state[i] : "(nothing)";
        const std::string fresh = i < FreshState().size() ? FreshState()[i] : "(nothing)";
        Check(now == fresh, "the form put back does not read as a fresh one",
              [&] { return "now: " + now + "\n  fresh: " + fresh; });
    }
    return *form;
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
    // The about window's hand-over comes when an action lets time pass, never in between.
    drive::HoldTimers(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Trace().clear();
    fuzz_form::SetPaintingHeld(inputsRun++ % kInputsPerPaintedInput != 0);
    Window1& form = StartingForm();
    runningInput = true;
    Session session(form);
    session.CheckInvariants();
    for (const Action& action : form_actions::Decode(data, size, kActionsPerInput)) {
        if (!session.Act(action))
            break;
        session.CheckInvariants();
    }
    runningInput = false;
    PutBack();
    if (inputsRun % kInputsPerLeakCheck == 0)
        CheckForLeaks();
    return 0;
}
