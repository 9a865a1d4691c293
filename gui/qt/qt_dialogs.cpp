// [x] modal message box with exactly the text, one OK button, owned by the window  [x] beep
// [x] nothing of a closed box stays behind in the toolkit's picture cache
// [x] the owner active again once the box is gone, with or without a window manager
#include "qt_backend.h"

#include "gui/window.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>

namespace gui::qt {

void QtBackend::showMessage(Window* owner, std::string_view text) {
    QPointer<QWidget> parent;
    if (owner && !owner->Closed()) {
        if (auto* native = dynamic_cast<QtWindow*>(&owner->Native()))
            parent = native->top();
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vardelume"), ToQString(text),
                    QMessageBox::Ok, parent.data());
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
    // Only a window manager gives the activation back to the window the box belonged to;
    // without one (a kiosk session) the window would stay inactive until the next click, which
    // would then activate it and have its Activate handler move the focus after the click.
    // The owner may have been closed meanwhile.
    if (parent && parent->isVisible() && !parent->isActiveWindow())
        parent->activateWindow();
    // Each box left pictures in the toolkit's picture cache that no later box used: on X11
    // about 1.5 KB a box, still rising after 10,000 boxes. They go with the box; what the
    // windows still show is drawn again when next needed.
    QPixmapCache::clear();
}

void QtBackend::beep() {
    QApplication::beep();
}

} // namespace gui::qt
