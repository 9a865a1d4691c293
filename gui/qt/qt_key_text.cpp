// [x] named keys  [x] typed characters, astral ones too  [x] Ctrl chords by their key
// [x] modifier-only presses  [x] Backtab as Shift+Tab
#include "qt_key_text.h"

namespace gui::qt {

namespace {
Key NamedKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Return;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Insert:
        return Key::Insert;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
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
        return Key::Modifier;
    default:
        return Key::Character;
    }
}
} // namespace

// With Ctrl held Qt reports the key's own code (Qt::Key_A is 'A') and a control character as
// its text, so the key code names the chord; otherwise the text is what the key types.
KeyPress KeyPressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    KeyPress press{.shift = (mods & Qt::ShiftModifier) != 0,
                   .ctrl = (mods & Qt::ControlModifier) != 0,
                   .alt = (mods & Qt::AltModifier) != 0};
    press.key = NamedKey(event.key());
    if (event.key() == Qt::Key_Backtab)
        press.shift = true;
    if (press.key != Key::Character)
        return press;
    if (press.ctrl && !press.alt) {
        if (event.key() > 0 && event.key() < 0x110000)
            press.character = static_cast<char32_t>(event.key());
        else
            press.key = Key::Other;
        return press;
    }
    const QList<uint> text = event.text().toUcs4();
    if (!text.isEmpty())
        press.character = static_cast<char32_t>(text.front());
    else if (event.key() == Qt::Key_unknown || event.key() == 0)
        press.key = Key::Modifier; // an input method's press that carries nothing
    else
        press.key = Key::Other;
    return press;
}

} // namespace gui::qt
