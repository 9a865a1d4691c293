#pragma once

#include <QKeyEvent>

#include <string>

namespace gui::qt {

// A press of Shift, Ctrl, Alt and such alone: it types nothing and no key handler sees it.
bool IsModifierOnly(const QKeyEvent& event);
// The toolkit's own editing chords (Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A, redo): text controls
// serve them themselves and no key handler sees them.
bool IsStandardEditChord(const QKeyEvent& event);
// The key text handed to key handlers: the typed character as UTF-8, a control character for
// Backspace, Tab, Return, Escape and Delete, and "\x1f" for every other key that types nothing.
std::string KeyText(const QKeyEvent& event);

} // namespace gui::qt
