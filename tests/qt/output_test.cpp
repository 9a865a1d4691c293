// Output through the Qt backend: the text area's exact text and fast appends, message boxes,
// timers and pictures.
#include "test_window.h"

#include "gui/dialogs.h"
#include "gui/picture.h"
#include "gui/testing/driver.h"
#include "gui/yield.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace qt_test {
namespace {

namespace drive = gui::testing;

// What the user gets by selecting the whole area and copying it, in the program's line breaks.
std::string CopiedFromTheArea(TestWindow& w) {
    drive::SelectAll(w.output());
    drive::SetClipboardText("");
    drive::PressShortcut(w, &w.output(), "Ctrl+C");
    std::string text;
    for (char ch : drive::ClipboardText()) {
        if (ch == '\n')
            text += '\r';
        text += ch;
    }
    return text;
}

struct AppendCase {
    const char* name;
    std::vector<std::string> appends;
    std::string text;
};

TEST_F(QtBackendTest, AppendedTextIsExactBeforeAndAfterTheWidgetCatchesUp) {
    const std::vector<AppendCase> cases{
        {"lines", {"1\r\n", "22\r\n", "-3\r\n"}, "1\r\n22\r\n-3\r\n"},
        {"break split across appends", {"7\r", "\n8\r", "\n"}, "7\r\n8\r\n"},
        {"empty appends", {"", "5\r\n", ""}, "5\r\n"},
        {"UTF-8", {"\u2265 1\r\n", "\u00e9\r\n"}, "\u2265 1\r\n\u00e9\r\n"},
        {"no final break", {"+0.123456\r\n", "9"}, "+0.123456\r\n9"},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        window().output().SetText("");
        for (const std::string& a : c.appends)
            window().output().AppendText(a);
        EXPECT_EQ(window().output().Text(), c.text);
        drive::ProcessEvents(20);
        EXPECT_EQ(window().output().Text(), c.text);
        EXPECT_EQ(CopiedFromTheArea(window()), c.text);
    }
}

TEST_F(QtBackendTest, SetTextReplacesEverythingAppendedSoFar) {
    window().output().AppendText("1\r\n2\r\n");
    window().output().SetText("a\r\nb");
    EXPECT_EQ(window().output().Text(), "a\r\nb");
    window().output().AppendText("\r\nc\r\n");
    drive::ProcessEvents(20);
    EXPECT_EQ(window().output().Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(window().caption().Text(), "one\r\ntwo");
}

// The long run of the program: one append and one yield point per line. The time is printed for
// the record, not judged here (machines differ); the text must be exact.
TEST_F(QtBackendTest, LongRunOfAppendsAndYieldPoints) {
    constexpr int kLines = 99'999;
    window().output().SetText("");
    const auto start = std::chrono::steady_clock::now();
    std::size_t expectedSize = 0;
    for (int i = 1; i <= kLines; ++i) {
        const std::string line = std::to_string(i) + "\r\n";
        expectedSize += line.size();
        window().output().AppendText(line);
        ASSERT_TRUE(gui::YieldPoint());
    }
    const std::string text = window().output().Text();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::printf("[ timing ] %d appendText+yieldPoint with the window shown: %lld ms\n", kLines,
                static_cast<long long>(ms));
    ASSERT_EQ(text.size(), expectedSize);
    EXPECT_EQ(text.substr(0, 6), "1\r\n2\r\n");
    EXPECT_EQ(text.substr(text.size() - 7), "99999\r\n");
}

// A long list reaches the widget a step per frame, so the window keeps painting and answering;
// its text is exact at every step, and a click in the area hands the user all of it at once.
TEST_F(QtBackendTest, ALongListIsShownInStepsAndIsWholeForTheUser) {
    constexpr int kLines = 120'000;
    std::string expected;
    for (int i = 1; i <= kLines; ++i)
        expected += "+0." + std::to_string(100000 + i) + "\r\n";
    // The widget counts each line break as one character.
    const std::size_t wholeInWidget = expected.size() - kLines;
    gui::Control& area = window().output();
    area.SetText("");
    area.AppendText(expected);
    EXPECT_EQ(drive::ShownLength(area), 0U);

    drive::ProcessEvents(0);
    const std::size_t afterOnePass = drive::ShownLength(area);
    EXPECT_GT(afterOnePass, 0U);
    EXPECT_LT(afterOnePass, wholeInWidget);
    EXPECT_EQ(area.Text(), expected);

    drive::Click(area);
    EXPECT_EQ(drive::ShownLength(area), wholeInWidget);
    EXPECT_EQ(area.Text(), expected);

    area.SetText("");
    area.AppendText(expected);
    EXPECT_TRUE(drive::WaitUntil([&] { return drive::ShownLength(area) == wholeInWidget; }, 20000));
    EXPECT_EQ(CopiedFromTheArea(window()), expected);
}

TEST_F(QtBackendTest, MessageBoxesShowExactlyTheirTextAndAreCollected) {
    window().button().onAction = [] {
        gui::ShowMessage("The count must be \u2265 1.");
        gui::ShowMessage("second & last");
    };
    const std::vector<std::string> texts =
        drive::CollectMessageBoxes([&] { drive::Click(window().button()); });
    EXPECT_EQ(texts, (std::vector<std::string>{"The count must be \u2265 1.", "second & last"}));
}

TEST_F(QtBackendTest, TimersFireFromTheEventLoop) {
    gui::Timer& timer = window().timer();
    timer.Start();
    EXPECT_EQ(window().fired, 0) << "fired before the event loop ran";
    EXPECT_TRUE(drive::WaitUntil([&] { return window().fired == 1; }, 2000));
    EXPECT_FALSE(timer.Pending());
    drive::ProcessEvents(100);
    EXPECT_EQ(window().fired, 1) << "a one-shot timer fired again";

    timer.Start();
    timer.Stop();
    drive::ProcessEvents(100);
    EXPECT_EQ(window().fired, 1) << "a stopped timer fired";
}

// Pictures are found beside the executable; broken files give no picture, without a crash.
TEST(QtPictures, LoadOrGiveNothing) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/qt_test_good.png")));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/qt_test_good.jpg")));
    const auto writeCut = [&](const char* from, const char* to) {
        QFile in(folder + u'/' + QString::fromLatin1(from));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray data = in.readAll();
        QFile out(folder + u'/' + QString::fromLatin1(to));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data.left(data.size() - 20));
    };
    writeCut("qt_test_good.png", "qt_test_cut.png");
    writeCut("qt_test_good.jpg", "qt_test_cut.jpg");
    {
        QFile garbage(folder + QStringLiteral("/qt_test_garbage.png"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray("\x89PNG\r\n\x1a\nnot really a picture at all", 36));
    }

    const gui::Picture good = gui::LoadPicture("qt_test_good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width(), 7);
    EXPECT_EQ(good->height(), 5);
    EXPECT_NE(gui::LoadPicture("qt_test_good.jpg"), nullptr);
    for (const char* broken : {"qt_test_cut.png", "qt_test_cut.jpg", "qt_test_garbage.png",
                               "qt_test_missing.png", "../pictures/qt_test_good.png"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(gui::LoadPicture(broken), nullptr);
    }
}

} // namespace
} // namespace qt_test
