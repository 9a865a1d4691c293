// Qt backend: the test driver's toolkit start, event pumping and waiting, message boxes read
// and dismissed, leaving and returning, and its questions (on screen, focus, limits, clipboard).
#include "gui/testing/driver.h"

#include "qt_backend.h"
#include "qt_driver_access.h"
#include "qt_text.h"
#include "qt_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace gui::testing {

using qt::driver::NativeOf;
using qt::driver::WidgetOf;

namespace {
// The offscreen platform reports every window operation it leaves out (raising, size hints,
// keyboard grabs); those reports say nothing about the program and drown the test output.
QtMessageHandler previousHandler = nullptr;
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

// The QApplication keeps references to argc and argv for its whole life, so both are copied
// into storage that outlives it. It is never destroyed: a test process has no point after the
// tests where all windows are gone for sure, and Qt's input devices must not be torn down
// from static destructors after its own globals are gone.
void InitToolkit(int& argc, char** argv) {
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::vector<std::string> arguments(argv, argv + argc);
    static std::vector<char*> pointers = [] {
        std::vector<char*> p;
        for (std::string& a : arguments)
            p.push_back(a.data());
        p.push_back(nullptr);
        return p;
    }();
    static int count = argc;
    previousHandler = qInstallMessageHandler(QuietPlatformNotes);
    static QApplication* app = new QApplication(count, pointers.data());
    (void)app;
    qt::InstallQtBackend();
}

// qWait also deletes the widgets of windows closed meanwhile, as the main loop would.
void ProcessEvents(int ms) {
    QTest::qWait(ms > 0 ? ms : 0);
}

// The events waiting are handled before each look, and the clock is waited on only when a look
// finds `done` still false after a pass that had nothing left to do: the window system's answers
// (exposure, activation) are mostly in the queue already, and a fixed sleep per look would make
// each wait last at least that long.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (int pass = 0;; ++pass) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pass >= 2 && !done())
            QTest::qSleep(1);
    }
}

namespace {
// Answers each message box as soon as it is shown: the click on OK is posted to the box, so it
// arrives once the box's own modal loop runs, as the user's would.
class BoxAnswerer final : public QObject {
  public:
    std::vector<std::string> texts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || answered_.contains(box))
            return false;
        answered_.push_back(box);
        QPointer<QMessageBox> guard(box);
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
                if (!guard || !guard->isVisible())
                    return;
                QAbstractButton* ok = guard->button(QMessageBox::Ok);
                if (!ok)
                    return;
                texts.push_back(qt::ToUtf8(guard->text()));
                QTest::mouseClick(ok, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    QList<QPointer<QMessageBox>> answered_;
};
} // namespace

// Every box shown while `action` runs is read and dismissed with a click on OK as the user would.
std::vector<std::string> CollectMessageBoxes(const std::function<void()>& action) {
    BoxAnswerer answerer;
    qApp->installEventFilter(&answerer);
    action();
    // A box that a posted task opens comes after the action's own events.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qApp->removeEventFilter(&answerer);
    return std::move(answerer.texts);
}

void CloseByUser(Window& window) {
    if (QWidget* top = NativeOf(window).top())
        top->close();
}

// The scratch window takes the activation, then `window` gets it back, as switching to another
// program and back does. One scratch window serves every call: it is hidden again, not rebuilt.
// Each activation is waited for; one that does not come is the caller's failure, not a pass.
bool LeaveAndReturn(Window& window, const std::function<void()>& whileAway) {
    static QWidget* scratch = [] {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("scratch"));
        w->resize(100, 100);
        return w;
    }();
    constexpr int kLimitMs = 5000;
    QWidget* top = NativeOf(window).top();
    scratch->show();
    scratch->activateWindow();
    const bool left = WaitUntil([&] { return scratch->isActiveWindow(); }, kLimitMs);
    if (whileAway)
        whileAway();
    bool back = false;
    if (top) {
        top->activateWindow();
        back = WaitUntil([&] { return top->isActiveWindow(); }, kLimitMs);
    }
    scratch->hide();
    QTest::qWait(0);
    return left && back && window.Active();
}

bool IsOnScreen(Window& window) {
    QWidget* top = NativeOf(window).top();
    return top && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed();
}

Control* FocusedControl(Window& window) {
    return window.FocusedControl();
}

bool IsEnabled(Control& control) {
    return WidgetOf(control)->isEnabled();
}

void SetReadOnly(Control& control, bool readOnly) {
    QWidget* widget = WidgetOf(control);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        field->setReadOnly(readOnly);
    else if (auto* area = dynamic_cast<qt::QtTextView*>(widget))
        area->setReadOnly(readOnly);
}

bool ShowsDefaultMark(Control& control) {
    auto* button = qobject_cast<QPushButton*>(WidgetOf(control));
    return button && button->isDefault();
}

int MaxLength(Control& control) {
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(control));
    return edit ? edit->maxLength() : 0;
}

std::size_t ShownLength(Control& control) {
    QWidget* widget = WidgetOf(control);
    if (auto* area = dynamic_cast<qt::QtTextView*>(widget))
        return area->model().size();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return static_cast<std::size_t>(field->text().size());
    return 0;
}

std::pair<std::size_t, std::size_t> Selection(Control& control) {
    QWidget* widget = WidgetOf(control);
    qsizetype start = 0, end = 0;
    if (auto* area = dynamic_cast<qt::QtTextView*>(widget)) {
        start = static_cast<qsizetype>(area->model().selStart());
        end = static_cast<qsizetype>(area->model().selEnd());
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        end = field->hasSelectedText() ? field->selectionEnd() : start;
    }
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
}

std::string ClipboardText() {
    return qt::ToUtf8(QGuiApplication::clipboard()->text());
}

void SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(qt::ToQString(text));
}

} // namespace gui::testing
