// [x] QApplication for the process  [x] application name  [x] backend installed before the
// program starts  [x] the program's result is the exit code
#include "gui/entry.h"
#include "qt_backend.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardelume"));
    gui::qt::InstallQtBackend();
    return ProgramMain();
}
