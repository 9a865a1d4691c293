// A bare Qt window of the about window's size and title: what the program's start-up is held
// against (bench_startup.sh). Given a text, the window also shows it in a label where the about
// window has its notice: the least a window with a line of text costs.
//   bare_window_qt [TEXT]
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Untitled"));
    window.setFixedSize(300, 150);
    if (argc > 1) {
        auto* label = new QLabel(QString::fromUtf8(argv[1]), &window);
        label->setGeometry(14, 122, 272, 18);
    }
    window.show();
    return QApplication::exec();
}
