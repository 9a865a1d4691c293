// The about window's life as one table: where a row starts, what the user or the clock does,
// and what each step leaves of the two windows.
#include "fixture.h"

#include "app/startup.h"

#include "gui/application.h"
#include "gui/window.h"

#include <optional>
#include <ostream>
#include <vector>

namespace vardelume::testing {
namespace {

AboutWnd* ExistingAboutWindow() {
    return gui::OpenWindowOf<AboutWnd>();
}
Window1* ExistingMainWindow() {
    return gui::OpenWindowOf<Window1>();
}

enum class Start {
    StartUpScreen, // the first window of a run: about shown, its timer pending, no main window
    HandedOver,    // the timer has fired: about hidden, its timer spent, main window in front
    AboutInFront,  // after the hand-over, About chosen: about shown and in front, timer spent
    NoAboutWindow, // after the hand-over the hidden about window was closed: none exists
    // After the hand-over a key closed the shown about window and the main window became active
    // again; its activation made a new about window and hid it at once, its timer pending.
    ClosedByAKey,
};

enum class Event {
    About,          // Edit > About Vardelume in the main window
    AboutInAbout,   // the same item in the about window's own menu bar
    Key,            // a letter typed into the about window
    Return,         // Return in the about window: its window is gone before the key is handled
    ClickOnPicture, // a click on the icon
    MouseDown,      // a press on the window itself
    // A key, or a click on the icon, closes the about window in front of the main window, and the
    // main window becomes active again. A desktop hands the activation back by itself; a screen
    // without a window manager (offscreen Qt) does not, so the user's coming back stands for it.
    KeyThenBackToMain,
    ClickThenBackToMain,
    PeriodPasses, // the hand-over period passes on the timers' clock
};

enum class AboutIs {
    None, // no about window exists
    Same, // the row's about window, the one there at its start
    // One made during the row. Where the row's own window was closed first, the new one may take
    // its place in memory, so the address tells nothing: the rows tell it apart by its timer,
    // pending again where the closed window's had fired.
    New,
};

// What a step leaves. The main window's activity is left open where the toolkits need not
// agree: an about window shown over it may or may not take the activation from it.
struct Expected {
    AboutIs about = AboutIs::None;
    bool shown = false;        // the about window is shown
    bool timerPending = false; // its timer has yet to fire
    bool mainShown = false;    // the main window exists and is shown
    std::optional<bool> mainActive;
};

struct Step {
    Event event;
    Expected expected;
};

struct Row {
    const char* name;
    Start start;
    std::vector<Step> steps;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

constexpr bool kShown = true, kHidden = false, kPending = true, kSpent = false;
constexpr bool kMain = true, kNoMain = false;

// clang-format off
const Row kRows[] = {
    {"AboutAfterTheHandOverStaysPastThePeriod", Start::HandedOver, {
        {Event::About,        {AboutIs::Same, kShown, kSpent, kMain, {}}},
        {Event::PeriodPasses, {AboutIs::Same, kShown, kSpent, kMain, {}}}}},
    {"AboutWithNoAboutWindowShowsANewOneUntilItsTimer", Start::NoAboutWindow, {
        {Event::About,        {AboutIs::New, kShown, kPending, kMain, {}}},
        {Event::PeriodPasses, {AboutIs::New, kHidden, kSpent, kMain, true}}}},
    {"AboutWithinThePeriodOfAKeyCloseShowsTheNewWindowUntilItsTimer", Start::ClosedByAKey, {
        {Event::About,        {AboutIs::Same, kShown, kPending, kMain, {}}},
        {Event::PeriodPasses, {AboutIs::Same, kHidden, kSpent, kMain, true}}}},
    {"AboutAfterThePeriodOfAKeyCloseShowsTheWindowToStay", Start::ClosedByAKey, {
        {Event::PeriodPasses, {AboutIs::Same, kHidden, kSpent, kMain, true}},
        {Event::About,        {AboutIs::Same, kShown, kSpent, kMain, {}}},
        {Event::PeriodPasses, {AboutIs::Same, kShown, kSpent, kMain, {}}}}},
    {"AboutInTheAboutWindowInFrontDoesNothing", Start::AboutInFront, {
        {Event::AboutInAbout, {AboutIs::Same, kShown, kSpent, kMain, {}}}}},
    {"AboutInTheStartUpScreenDoesNothing", Start::StartUpScreen, {
        {Event::AboutInAbout, {AboutIs::Same, kShown, kPending, kNoMain, {}}},
        {Event::PeriodPasses, {AboutIs::Same, kHidden, kSpent, kMain, true}}}},
    {"KeyClosesTheStartUpScreenAndNothingFollows", Start::StartUpScreen, {
        {Event::Key,          {AboutIs::None, kHidden, kSpent, kNoMain, {}}},
        {Event::PeriodPasses, {AboutIs::None, kHidden, kSpent, kNoMain, {}}}}},
    {"ReturnClosesTheStartUpScreenAndNothingFollows", Start::StartUpScreen, {
        {Event::Return,       {AboutIs::None, kHidden, kSpent, kNoMain, {}}},
        {Event::PeriodPasses, {AboutIs::None, kHidden, kSpent, kNoMain, {}}}}},
    {"ClickOnAPictureClosesTheStartUpScreenAndNothingFollows", Start::StartUpScreen, {
        {Event::ClickOnPicture, {AboutIs::None, kHidden, kSpent, kNoMain, {}}},
        {Event::PeriodPasses,   {AboutIs::None, kHidden, kSpent, kNoMain, {}}}}},
    {"MouseDownClosesTheStartUpScreenAndNothingFollows", Start::StartUpScreen, {
        {Event::MouseDown,    {AboutIs::None, kHidden, kSpent, kNoMain, {}}},
        {Event::PeriodPasses, {AboutIs::None, kHidden, kSpent, kNoMain, {}}}}},
    // The main window, active again, hides the about window through the shared accessor, which
    // makes a new one: hidden, with its timer pending, and hiding itself again when it fires.
    {"KeyClosesTheAboutWindowInFrontOfTheMainWindow", Start::AboutInFront, {
        {Event::KeyThenBackToMain, {AboutIs::New, kHidden, kPending, kMain, true}},
        {Event::PeriodPasses,      {AboutIs::New, kHidden, kSpent, kMain, true}}}},
    {"ClickClosesTheAboutWindowInFrontOfTheMainWindow", Start::AboutInFront, {
        {Event::ClickThenBackToMain, {AboutIs::New, kHidden, kPending, kMain, true}},
        {Event::PeriodPasses,        {AboutIs::New, kHidden, kSpent, kMain, true}}}},
};
// clang-format on

// The timers are held, so the clock moves only where a row lets the period pass: a start state
// and each step are reached however long the machine takes over them.
class AboutWindowTable : public ::testing::TestWithParam<Row> {
  protected:
    void SetUp() override { drive::ResetQuitState(); }
    void TearDown() override { CloseAllWindows(); }

    const HeldTimers held_;

    // Brings the windows into the row's start state; gives the about window there, if any.
    AboutWnd* Reach(Start start) {
        MakeDefaultView();
        AboutWnd* about = ExistingAboutWindow();
        EXPECT_NE(about, nullptr);
        if (!about)
            return nullptr;
        EXPECT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*about); }, 5000));
        if (start == Start::StartUpScreen)
            return about;
        drive::RunTimersFor(AboutWnd::kHandOverMs);
        EXPECT_TRUE(drive::WaitUntil(
            [&] { return ExistingMainWindow() && ExistingMainWindow()->Active(); }, 5000));
        EXPECT_FALSE(about->Visible());
        if (start == Start::HandedOver)
            return about;
        if (start == Start::NoAboutWindow) {
            about->Close();
            drive::ProcessEvents(20);
            return nullptr;
        }
        drive::ChooseMenuItem(*ExistingMainWindow(), "AppleAboutVardelume");
        EXPECT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*about); }, 5000));
        if (start == Start::AboutInFront)
            return about;
        Perform(Event::KeyThenBackToMain);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        EXPECT_TRUE(drive::WaitUntil(
            [] { return ExistingAboutWindow() && ExistingMainWindow()->Active(); }, 5000));
        return ExistingAboutWindow();
    }

    static void Perform(Event event) {
        AboutWnd* about = ExistingAboutWindow();
        Window1* main = ExistingMainWindow();
        switch (event) {
        case Event::About:
            ASSERT_NE(main, nullptr);
            drive::ChooseMenuItem(*main, "AppleAboutVardelume");
            break;
        case Event::AboutInAbout:
            ASSERT_NE(about, nullptr);
            drive::ChooseMenuItem(*about, "AppleAboutVardelume");
            drive::ProcessEvents(100); // room for anything it might have set going
            break;
        case Event::Key:
            ASSERT_NE(about, nullptr);
            drive::KeyInWindow(*about, U'q');
            break;
        case Event::Return:
            ASSERT_NE(about, nullptr);
            drive::KeyInWindow(*about, U'\r');
            break;
        case Event::ClickOnPicture:
            ASSERT_NE(about, nullptr);
            drive::Click(about->Canvas2());
            break;
        case Event::MouseDown:
            ASSERT_NE(about, nullptr);
            drive::MouseDownInWindow(*about, 40, 80);
            break;
        case Event::KeyThenBackToMain:
        case Event::ClickThenBackToMain:
            ASSERT_NE(about, nullptr);
            ASSERT_NE(main, nullptr);
            if (event == Event::KeyThenBackToMain)
                drive::KeyInWindow(*about, U'x');
            else
                drive::Click(about->Canvas2());
            EXPECT_NE(ExistingAboutWindow(), about) << "the about window is still open";
            ASSERT_TRUE(drive::LeaveAndReturn(*main)) << "the main window did not become active";
            break;
        case Event::PeriodPasses:
            drive::RunTimersFor(AboutWnd::kHandOverMs);
            drive::ProcessEvents(100); // room for anything the timer might have set going
            break;
        }
    }
};

bool Matches(const Expected& want, AboutWnd* start) {
    AboutWnd* about = ExistingAboutWindow();
    Window1* main = ExistingMainWindow();
    const bool identity = want.about == AboutIs::None   ? !about
                          : want.about == AboutIs::Same ? about && about == start
                                                        : about != nullptr;
    return identity &&
           (!about || (about->Visible() == want.shown && drive::IsOnScreen(*about) == want.shown &&
                       about->Timer1().Pending() == want.timerPending)) &&
           (main && main->Visible()) == want.mainShown &&
           (!want.mainActive || (main && main->Active()) == *want.mainActive);
}

TEST_P(AboutWindowTable, Steps) {
    const Row& row = GetParam();
    AboutWnd* const start = Reach(row.start);
    ASSERT_FALSE(HasFailure()) << "the row's start state was not reached";
    int number = 0;
    for (const Step& step : row.steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        Perform(step.event);
        ASSERT_FALSE(HasFatalFailure());
        // A shown window's activation comes from the event loop; a state that should hold does
        // at once, so the wait does not stretch a step that must leave things as they are.
        drive::WaitUntil([&] { return Matches(step.expected, start); }, 5000);

        AboutWnd* about = ExistingAboutWindow();
        Window1* main = ExistingMainWindow();
        switch (step.expected.about) {
        case AboutIs::None:
            EXPECT_EQ(about, nullptr);
            break;
        case AboutIs::Same:
            EXPECT_EQ(about, start);
            break;
        case AboutIs::New:
            EXPECT_NE(about, nullptr);
            break;
        }
        if (about && step.expected.about != AboutIs::None) {
            EXPECT_EQ(about->Visible(), step.expected.shown) << "about window shown";
            EXPECT_EQ(drive::IsOnScreen(*about), step.expected.shown) << "about window on screen";
            EXPECT_EQ(about->Timer1().Pending(), step.expected.timerPending) << "timer pending";
        }
        EXPECT_EQ(main && main->Visible(), step.expected.mainShown) << "main window shown";
        if (step.expected.mainActive) {
            EXPECT_EQ(main && main->Active(), *step.expected.mainActive) << "main window active";
        }
        if (main) {
            EXPECT_EQ(main->btn, sampling::DistributionKind::Uniform);
        }
        EXPECT_EQ(drive::ExitCodeRequested(), -1) << "nothing here ends the run";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AboutWindowTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace vardelume::testing
