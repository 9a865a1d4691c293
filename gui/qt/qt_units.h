#pragma once

// Layout units are pixels at 96 DPI. Qt's logical pixels are already device independent (Qt
// scales them to the display), so this is the one place where the two meet, and it is 1:1.

#include "gui/types.h"

#include <QColor>
#include <QRect>

namespace gui::qt {

constexpr int ToPixels(int layoutUnits) {
    return layoutUnits;
}

inline QRect ToQRect(const Rect& r) {
    return QRect(ToPixels(r.left), ToPixels(r.top), ToPixels(r.width), ToPixels(r.height));
}

inline QColor ToQColor(Color c) {
    return QColor(c.red(), c.green(), c.blue());
}

} // namespace gui::qt
