// Start-up, the about window, the menu bar and quitting.
#include "fixture.h"

#include "app/menu.h"
#include "app/startup.h"
#include "app/vardelume_app.h"
#include "assets/file_types.h"

#include "gui/application.h"
#include "gui/window.h"
#include "vardelume/version.h"

#include <chrono>

namespace vardelume::testing {
namespace {

bool MainWindowExists() {
    return gui::OpenWindowOf<Window1>() != nullptr;
}

// The start-up screen lasts until the test lets the hand-over period pass.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override { drive::ResetQuitState(); }
    void TearDown() override { CloseAllWindows(); }

    const HeldTimers held_;
};

// The main window with the hidden about window its opening made, whose hand-over timer stays
// pending throughout.
class MainWindowHeldTest : public MainWindowTest {
  protected:
    const HeldTimers held_;
};

TEST_F(ShellTest, StartupObjectsExistBeforeAnyWindow) {
    EXPECT_EQ(&App(), gui::RegisteredApplication());
    EXPECT_EQ(App().MenuBar, &shared::Menu());
    // The version data is the build's version (vardelume/version.h), a final release.
    EXPECT_EQ(App().Version().majorVersion, VARDELUME_VERSION_MAJOR);
    EXPECT_EQ(App().Version().minorVersion, VARDELUME_VERSION_MINOR);
    EXPECT_EQ(App().Version().bugVersion, VARDELUME_VERSION_PATCH);
    EXPECT_EQ(App().Version().nonReleaseVersion, VARDELUME_VERSION_TWEAK);
    EXPECT_EQ(App().Version().shortVersion, VARDELUME_SHORT_VERSION);
    EXPECT_EQ(App().Version().stageCode, 3);
    EXPECT_EQ(App().Version().packageInfo, "Vardelume");
    ASSERT_EQ(FileTypes::pAllFileTypes().size(), 1u);
    EXPECT_EQ(FileTypes::pAllFileTypes()[0], &FileTypes::Text());
    EXPECT_EQ(FileTypes::Text().MacType, "TEXT");
    EXPECT_TRUE(FileTypes::Text().Extensions.empty());
    EXPECT_TRUE(FileTypes::Text().MimeType.empty());
}

// Only the about window for the hand-over period, then the main window, in front, with the about
// window hidden but still there.
TEST_F(ShellTest, AboutWindowHandsOverToTheMainWindow) {
    MakeDefaultView();
    AboutWnd* about = gui::OpenWindowOf<AboutWnd>();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*about); }, 5000));
    EXPECT_FALSE(MainWindowExists());
    drive::RunTimersFor(AboutWnd::kHandOverMs - 1);
    EXPECT_FALSE(MainWindowExists()) << "handed over before the period";
    EXPECT_TRUE(about->Visible());
    drive::RunTimersFor(1);
    ASSERT_TRUE(drive::WaitUntil(MainWindowExists, 5000));
    EXPECT_EQ(gui::OpenWindowOf<AboutWnd>(), about);
    EXPECT_FALSE(about->Visible());
    Window1& main = shared::Window1();
    EXPECT_TRUE(drive::WaitUntil([&] { return main.Active(); }, 5000));
    EXPECT_EQ(main.btn, sampling::DistributionKind::Uniform);
}

// With no window left the program ends, with exit code 0, instead of running invisibly.
TEST_F(ShellTest, ClosingTheStartupScreenEndsTheRun) {
    gui::SetQuitWhenNoWindowsRemain(true);
    MakeDefaultView();
    AboutWnd* about = gui::OpenWindowOf<AboutWnd>();
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*about); }, 5000));
    ASSERT_FALSE(MainWindowExists()) << "not the start-up screen";
    drive::KeyInWindow(*about, U'x');
    gui::SetQuitWhenNoWindowsRemain(false);
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
}

TEST_F(ShellTest, MenuBarShowsFileAndEdit) {
    MakeDefaultView();
    AboutWnd* about = gui::OpenWindowOf<AboutWnd>();
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*about); }, 5000));
    const std::vector<std::string> expected{
        "File",  "  Quit", "Edit",    "  Undo",  "  -",
        "  Cut", "  Copy", "  Paste", "  Clear", "  About Vardelume"};
    EXPECT_EQ(drive::MenuTexts(*about), expected);
}

TEST_F(ShellTest, QuitFromTheAboutWindowEndsTheRun) {
    MakeDefaultView();
    AboutWnd* about = gui::OpenWindowOf<AboutWnd>();
    ASSERT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*about); }, 5000));
    ASSERT_FALSE(MainWindowExists()) << "not the start-up screen";
    drive::PressShortcut(*about, nullptr, "Ctrl+Q");
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
    EXPECT_FALSE(MainWindowExists());
}

TEST_F(MainWindowHeldTest, AboutShowsTheSameHiddenWindowAgain) {
    AboutWnd* hidden = gui::OpenWindowOf<AboutWnd>();
    ASSERT_NE(hidden, nullptr); // made and hidden by the main window's opening
    ASSERT_FALSE(hidden->Visible());
    ASSERT_TRUE(hidden->Timer1().Pending());
    EXPECT_TRUE(drive::MenuItemEnabled(form(), "AppleAboutVardelume"));
    drive::ChooseMenuItem(form(), "AppleAboutVardelume");
    EXPECT_EQ(gui::OpenWindowOf<AboutWnd>(), hidden);
    EXPECT_TRUE(hidden->Visible());
    EXPECT_TRUE(drive::WaitUntil([&] { return drive::IsOnScreen(*hidden); }, 5000));
}

TEST_F(MainWindowTest, CopyFromTheOutputArea) {
    TypeInto(form().LowFld(), "0");
    TypeInto(form().HighFld(), "2");
    form().repsFld().SetText("3");
    EXPECT_TRUE(Calculate().empty());
    const std::string numbers = form().RandomFld().Text();
    drive::Click(form().RandomFld());
    drive::SetClipboardText("");
    drive::SelectAll(form().RandomFld());
    drive::PressShortcut(form(), &form().RandomFld(), "Ctrl+C");
    // The clipboard holds the platform's line breaks; the lines themselves must be the same.
    std::string copied;
    for (char ch : drive::ClipboardText()) {
        if (ch == '\n' && (copied.empty() || copied.back() != '\r'))
            copied += '\r';
        copied += ch;
    }
    EXPECT_EQ(Lines(copied), Lines(numbers));
    drive::SetClipboardText("");
    drive::SelectAll(form().RandomFld());
    drive::ChooseMenuItem(form(), "EditCopy");
    EXPECT_FALSE(drive::ClipboardText().empty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowQuitsWithZero) {
    drive::CloseByUser(form());
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
    EXPECT_FALSE(MainWindowExists());
}

TEST_F(MainWindowTest, CtrlQQuitsWithZero) {
    drive::PressShortcut(form(), &form().LowFld(), "Ctrl+Q");
    EXPECT_EQ(drive::ExitCodeRequested(), 0);
    EXPECT_FALSE(MainWindowExists());
}

} // namespace
} // namespace vardelume::testing
