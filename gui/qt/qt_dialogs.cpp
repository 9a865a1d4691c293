// [x] modal message box with exactly the text, one OK button, owned by the window  [x] beep
#include "qt_backend.h"

#include "gui/window.h"
#include "qt_text.h"
#include "qt_window.h"

#include <QApplication>
#include <QMessageBox>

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
}

void QtBackend::beep() {
    QApplication::beep();
}

} // namespace gui::qt
