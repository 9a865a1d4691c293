#pragma once

#include <QWidget>

namespace gui::qt {

class QtControl;

// A widget that the backend paints itself (a picture, the bar). The toolkit knows nothing of
// what it shows, so what screen readers are told of it comes from its control, while the
// control lives; the widget itself may outlast it until the event loop deletes it.
class OwnDrawnWidget : public QWidget {
  public:
    using QWidget::QWidget;
    QtControl* control = nullptr;
};

// Lets the toolkit's accessibility ask the layer about own-drawn widgets (once per process).
void InstallAccessibleFactory();

} // namespace gui::qt
