// Qt backend: modal message boxes with exactly their text and one OK button, titled with the
// application's name, a dialog of its window on every desktop (GNOME on Wayland is told so);
// the owner is active again once the box is gone.
#include "qt_backend.h"

#include "gui/identity.h"
#include "gui/window.h"
#include "qt_modal_role.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QVariant>
#include <QWindow>

namespace gui::qt {

namespace {

// Where the style gives dialog buttons icons (X11), it makes a new icon for each new box. The
// toolkit's picture cache files a drawn icon under a name made from the icon's own picture, so
// every box added an entry that no later box could find again: 1.5 KB a box, and still about
// 170 bytes a box (the name alone) once the cache was emptied after each box. The first box's
// icon serves every later box under one name. It is kept as a property of the application
// object, so that it goes with that object instead of outliving it in a static.
QIcon SharedOkIcon(const QIcon& fresh) {
    static constexpr const char* kProperty = "vardelumeMessageOkIcon";
    const QVariant kept = qApp->property(kProperty);
    if (kept.canConvert<QIcon>())
        return kept.value<QIcon>();
    qApp->setProperty(kProperty, QVariant::fromValue(fresh));
    return fresh;
}

} // namespace

void QtBackend::showMessage(Window* owner, std::string_view text) {
    QPointer<QWidget> parent;
    if (owner && !owner->Closed()) {
        if (auto* native = dynamic_cast<QtWindow*>(&owner->Native()))
            parent = native->top();
    }
    QMessageBox box(QMessageBox::NoIcon, ToQString(CurrentIdentity().name), ToQString(text),
                    QMessageBox::Ok, parent.data());
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MessageBox"));
    if (QAbstractButton* ok = box.button(QMessageBox::Ok); ok && !ok->icon().isNull())
        ok->setIcon(SharedOkIcon(ok->icon()));
    // Shown before the event loop takes over, so that the desktop learns the box is a dialog
    // before it places the box; modal from the start, as the loop below would make it.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    {
        ModalRole role;
        if (QWindow* window = box.windowHandle())
            role = DeclareModalDialog(*window);
        box.exec();
    }
    // Only a window manager gives the activation back to the window the box belonged to;
    // without one (a kiosk session) the window would stay inactive until the next click, which
    // would then activate it and have its Activate handler move the focus after the click.
    // The owner may have been closed meanwhile.
    if (parent && parent->isVisible() && !parent->isActiveWindow())
        parent->activateWindow();
}

} // namespace gui::qt
