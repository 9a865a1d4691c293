// Qt backend: canvases: the backdrop picture at its layout size, never focused; pointer entering
// and leaving, and presses in canvas coordinates before the window's MouseDown.
#include "gui/control.h"
#include "gui/dispatch.h"
#include "qt_accessible.h"
#include "qt_controls.h"
#include "qt_picture.h"
#include "qt_window.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace gui::qt {

namespace {

// Draws only. Pointer input reaches QtCanvas first, through the event filter that QtControl's
// constructor installs on this widget.
class CanvasWidget final : public OwnDrawnWidget {
  public:
    CanvasWidget(QWidget* parent, Picture backdrop)
        : OwnDrawnWidget(parent), backdrop_(std::move(backdrop)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        // An empty picture, or one of another backend's class, gives null here and leaves the
        // canvas unpainted.
        const auto* picture = dynamic_cast<const QtPicture*>(backdrop_.get());
        if (!picture)
            return;
        QPainter painter(this);
        // The target is the picture's stated size, not the image's pixel count: a 200 by 100 image
        // in a picture of 100 by 50 is drawn at half scale. The widget's own size scales nothing;
        // it only clips.
        painter.drawImage(QRectF(0, 0, picture->width(), picture->height()), picture->image());
    }

  private:
    Picture backdrop_;
};

} // namespace

QtCanvas::QtCanvas(QtWindow& window, Control& owner, const ControlSettings& settings,
                   Picture backdrop)
    : QtControl(window, owner, new CanvasWidget(window.parentFor(settings), std::move(backdrop)),
                settings) {}

bool QtCanvas::filter(QObject* watched, QEvent& event) {
    Control& control = owner();
    switch (event.type()) {
    case QEvent::Enter:
        Dispatch([&] {
            if (control.onMouseEnter)
                control.onMouseEnter();
        });
        return false;
    case QEvent::Leave:
        Dispatch([&] {
            if (control.onMouseExit)
                control.onMouseExit();
        });
        return false;
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so without this case two quick clicks
    // would count as one.
    case QEvent::MouseButtonDblClick: {
        auto& mouse = static_cast<QMouseEvent&>(event);
        if (control.onMouseDown) {
            const QPoint at = mouse.position().toPoint();
            bool claimed = false;
            // Stays unclaimed unless the handler returns true, and an unclaimed press goes on to
            // the window through mousePress.
            Dispatch([&] { claimed = control.onMouseDown(at.x(), at.y()); });
            if (claimed)
                return true;
        }
        return mousePress(mouse);
    }
    default:
        return QtControl::filter(watched, event);
    }
}

} // namespace gui::qt
