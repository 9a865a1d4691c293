#include "paint_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace fuzz_form {

namespace {

// Swallows the requests that make a window repaint itself (an update request, a widget's paint
// event) before any widget sees them. An update request swallowed leaves the window waiting for
// one: letting painting through again sends each window a fresh one.
class PaintFilter final : public QObject {
  public:
    bool held = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return held && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint);
    }
};

PaintFilter& Filter() {
    static PaintFilter* filter = [] {
        auto* f = new PaintFilter;
        qApp->installEventFilter(f);
        return f;
    }();
    return *filter;
}

} // namespace

void SetPaintingHeld(bool held) {
    PaintFilter& filter = Filter();
    if (filter.held == held)
        return;
    filter.held = held;
    if (held)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        window->update();
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest));
    }
}

} // namespace fuzz_form
