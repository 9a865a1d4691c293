// Qt backend: the process entry point of the program: the program's identity, then the
// QApplication and the backend, then the program, whose result is the exit code.
#include "gui/entry.h"
#include "qt_backend.h"

#include <QApplication>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The process's arguments with "-name DESKTOP_FILE_NAME" after the program's own name: X11's
// WM_CLASS instance is then the desktop file name wherever the binary lives and whatever it is
// called (the class is the application's name). An option the user gives comes later and wins.
// The QApplication keeps references to the count and the array for its whole life.
class Arguments {
  public:
    Arguments(int argc, char** argv, const std::string& instanceName) {
        if (argc > 0)
            words_.emplace_back(argv[0]);
        if (!instanceName.empty()) {
            words_.emplace_back("-name");
            words_.push_back(instanceName);
        }
        for (int i = 1; i < argc; ++i)
            words_.emplace_back(argv[i]);
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
        count_ = static_cast<int>(words_.size());
    }
    int& count() { return count_; }
    char** data() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    gui::SetIdentity(ProgramIdentity());
    Arguments arguments(argc, argv, gui::CurrentIdentity().desktopFileName);
    // The first text the about window measures waits for the font configuration, which
    // fontconfig builds from dozens of files, some milliseconds before the first window. It is
    // built on a second thread while the QApplication connects to the display, and is the
    // process's own from then on: the toolkit finds it ready. Without a thread the toolkit
    // builds it itself when it first needs it.
    std::thread fonts;
    try {
        fonts = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
    QApplication app(arguments.count(), arguments.data());
    if (fonts.joinable())
        fonts.join();
    gui::qt::InstallQtBackend();
    const int code = ProgramMain();
    // Qt 6.4's Wayland client can hang while it closes its connection: the display's destructor
    // waits for its event thread, which waits in wl_display_read_events for a read that never
    // comes (seen under load: the program stayed, without a window, after Quit). Once the event
    // loop has ended and the windows are gone nothing is left to do, and the compositor frees a
    // client's objects when its connection closes, so on Wayland the process ends here.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
