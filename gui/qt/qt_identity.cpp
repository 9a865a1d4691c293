// Qt backend: the program's identity to the desktop: the application name, the desktop file
// name (Wayland's app id) and every window's icon (the installed one, else the shipped picture).
#include "qt_backend.h"

#include "gui/identity.h"
#include "qt_picture.h"
#include "qt_text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

namespace gui::qt {

namespace {

// The program's icon in the hicolor theme, where the package installs it in every size: each
// size folder's apps/NAME.png, in the first of the icon search paths that has it. Qt's theme
// lookup (QIcon::fromTheme) finds the same files, but parses the theme's whole index first
// (55 KB for hicolor alone): 4 ms before the first window could show.
QIcon ThemeIcon(const QString& name) {
    QIcon icon;
    const QString file = QStringLiteral("/apps/") + name + QStringLiteral(".png");
    for (const QString& searchPath : QIcon::themeSearchPaths()) {
        const QString theme = searchPath + QStringLiteral("/hicolor");
        for (const QString& size : QDir(theme).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (const QString path = theme + u'/' + size + file; QFileInfo::exists(path))
                icon.addFile(path);
        }
        if (!icon.isNull())
            break;
    }
    return icon;
}

// The theme's icon where the program is installed, else the picture that ships beside it.
QIcon ProgramIcon(const Identity& identity) {
    if (!identity.iconName.empty()) {
        if (QIcon icon = ThemeIcon(ToQString(identity.iconName)); !icon.isNull())
            return icon;
    }
    return LoadQtIcon(ToQString(identity.iconPicture));
}

} // namespace

// Before the first window: the toolkit reads the names when it makes a window.
void ApplyIdentity() {
    const Identity& identity = CurrentIdentity();
    if (!identity.name.empty())
        QApplication::setApplicationName(ToQString(identity.name));
    if (!identity.desktopFileName.empty())
        QGuiApplication::setDesktopFileName(ToQString(identity.desktopFileName));
    if (const QIcon icon = ProgramIcon(identity); !icon.isNull())
        QApplication::setWindowIcon(icon);
}

} // namespace gui::qt
