// [x] printable keys as UTF-8  [x] Backspace/Tab/Return/Escape/Delete  [x] other keys "\x1f"
// [x] modifier-only presses  [x] standard edit chords
#include "qt_key_text.h"

#include "qt_text.h"

#include <QKeySequence>

namespace gui::qt {

bool IsModifierOnly(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    case Qt::Key_unknown:
    case 0:
        return event.text().isEmpty(); // an input method may deliver text without a key code
    default:
        return false;
    }
}

// Only the chords with Ctrl count: Shift+Insert and Shift+Delete are plain keys to the program.
bool IsStandardEditChord(const QKeyEvent& event) {
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    static constexpr QKeySequence::StandardKey chords[] = {
        QKeySequence::Undo, QKeySequence::Redo,  QKeySequence::Cut,
        QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
    };
    for (QKeySequence::StandardKey chord : chords) {
        if (event.matches(chord))
            return true;
    }
    return false;
}

std::string KeyText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return "\x08";
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return "\x09";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Delete:
        return "\x7f";
    default:
        break;
    }
    const QString text = event.text();
    if (!text.isEmpty()) {
        const char32_t first = text.toUcs4().front();
        if (QChar::isPrint(first))
            return ToUtf8(text);
    }
    return "\x1f";
}

} // namespace gui::qt
