// [x] modal message box with exactly the text, one OK button, owned by the window  [x] the owner
// active again once the box is closed  [x] beep
// [x] nothing of a closed box stays behind in the toolkit's picture cache
#include "qt_backend.h"

#include "gui/window.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmapCache>

namespace gui::qt {

void QtBackend::showMessage(Window* owner, std::string_view text) {
    QWidget* parent = nullptr;
    if (owner && !owner->Closed()) {
        if (auto* native = dynamic_cast<QtWindow*>(&owner->Native()))
            parent = native->top();
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vardelume"), ToQString(text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
    // Closing the box hands the activation back to its owner, as on every desktop, and the
    // owner's activation event follows. A window system that leaves that out (offscreen) is
    // asked for it.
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
