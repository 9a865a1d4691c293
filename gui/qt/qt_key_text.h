#pragma once

#include "gui/keys.h"

#include <QKeyEvent>

#include <optional>

namespace gui::qt {

// A Qt key press as the layer knows keys.
KeyPress KeyPressOf(const QKeyEvent& event);

// The key code of a key without a character; none for a character, a modifier or another key.
std::optional<Qt::Key> QtKeyOf(Key key);

} // namespace gui::qt
