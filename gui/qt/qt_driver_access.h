#pragma once

// The test driver's way from the layer's objects to their Qt widgets.

#include "gui/control.h"
#include "gui/window.h"
#include "qt_control.h"
#include "qt_window.h"

namespace gui::qt::driver {

inline QtWindow& NativeOf(Window& window) {
    return dynamic_cast<QtWindow&>(window.Native());
}
inline QWidget* WidgetOf(Control& control) {
    return dynamic_cast<QtControl&>(control.Native()).widget();
}

} // namespace gui::qt::driver
