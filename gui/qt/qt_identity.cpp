// Qt backend: the program's identity to the desktop: the application name, the desktop file
// name (Wayland's app id) and every window's icon (the icon theme's, else the shipped picture).
#include "qt_backend.h"

#include "gui/identity.h"
#include "qt_picture.h"
#include "qt_text.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

namespace gui::qt {

namespace {

// The theme's icon where it has one (the installed program's, in every size the theme holds),
// else the picture that ships beside the program.
QIcon ProgramIcon(const Identity& identity) {
    if (!identity.iconName.empty()) {
        const QString name = ToQString(identity.iconName);
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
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
