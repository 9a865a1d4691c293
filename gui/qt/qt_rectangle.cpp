// Qt backend: rectangles: a fill and a bevelled border in two edge colours.
#include "qt_accessible.h"
#include "qt_controls.h"
#include "qt_units.h"
#include "qt_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace gui::qt {

namespace {

class RectangleWidget final : public OwnDrawnWidget {
  public:
    RectangleWidget(QWidget* parent, const RectangleStyle& style)
        : OwnDrawnWidget(parent), style_(style) {}

  protected:
    // The border is drawn as two bevels that meet on the diagonals of the corners, the top and
    // left in one colour, the bottom and right in the other, inside the fill.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        const int h = height();
        painter.fillRect(rect(), ToQColor(style_.fill));
        const int b = std::min({ToPixels(style_.borderWidth), w / 2 + 1, h / 2 + 1});
        if (b <= 0)
            return;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(style_.topLeftEdge));
        painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w - b, b), QPoint(b, b),
                                      QPoint(b, h - b), QPoint(0, h)}));
        painter.setBrush(ToQColor(style_.bottomRightEdge));
        painter.drawPolygon(QPolygon({QPoint(w, 0), QPoint(w, h), QPoint(0, h), QPoint(b, h - b),
                                      QPoint(w - b, h - b), QPoint(w - b, b)}));
    }

  private:
    RectangleStyle style_;
};

} // namespace

QtRectangle::QtRectangle(QtWindow& window, Control& owner, const ControlSettings& settings)
    : QtControl(window, owner, new RectangleWidget(window.parentFor(settings), settings.rectangle),
                settings) {}

} // namespace gui::qt
