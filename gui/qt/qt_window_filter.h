#pragma once

#include "qt_window.h"

#include <QObject>

namespace gui::qt {

// Watches the window's top-level widget and content area: activation, the user's close,
// presses that no control took, and the Return key for the default button.
class QtWindow::Filter final : public QObject {
  public:
    explicit Filter(QtWindow& window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QtWindow& window_;
};

} // namespace gui::qt
