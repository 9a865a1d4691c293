// Qt backend: key presses as the layer knows them: named keys, typed characters, Ctrl chords by
// their key, modifiers alone, Backtab as Shift+Tab.
#include "qt_key_text.h"

#include <utility>

namespace gui::qt {

namespace {
// The keys without a character, both ways: key events read it, the test driver's key strokes
// write it. Where two codes give one key, the first is the one written.
constexpr std::pair<int, Key> kNamedKeys[] = {
    {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Return, Key::Return},
    {Qt::Key_Enter, Key::Return},
    {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Delete, Key::Delete},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_End, Key::End},
    {Qt::Key_PageUp, Key::PageUp},
    {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_Shift, Key::Modifier},
    {Qt::Key_Control, Key::Modifier},
    {Qt::Key_Meta, Key::Modifier},
    {Qt::Key_Alt, Key::Modifier},
    {Qt::Key_AltGr, Key::Modifier},
    {Qt::Key_CapsLock, Key::Modifier},
    {Qt::Key_NumLock, Key::Modifier},
    {Qt::Key_ScrollLock, Key::Modifier},
    {Qt::Key_Super_L, Key::Modifier},
    {Qt::Key_Super_R, Key::Modifier},
    {Qt::Key_Hyper_L, Key::Modifier},
    {Qt::Key_Hyper_R, Key::Modifier},
    {Qt::Key_Mode_switch, Key::Modifier},
};

// Any other code is a key that types its character.
Key NamedKey(int key) {
    for (const auto& [code, named] : kNamedKeys) {
        if (code == key)
            return named;
    }
    return Key::Character;
}
} // namespace

std::optional<Qt::Key> QtKeyOf(Key key) {
    if (key == Key::Character || key == Key::Modifier || key == Key::Other)
        return std::nullopt;
    for (const auto& [code, named] : kNamedKeys) {
        if (named == key)
            return static_cast<Qt::Key>(code);
    }
    return std::nullopt;
}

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
