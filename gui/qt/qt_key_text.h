#pragma once

#include "gui/keys.h"

#include <QKeyEvent>

namespace gui::qt {

// A Qt key press as the layer knows keys.
KeyPress KeyPressOf(const QKeyEvent& event);

} // namespace gui::qt
