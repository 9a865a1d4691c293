#include "gui/keys.h"

#include "gui/control_kinds.h"
#include "gui/menu.h"

#include <array>
#include <utility>

namespace gui {

namespace {

// Ctrl without Alt makes a chord; Ctrl with Alt is how some layouts type a character (AltGr).
bool IsChord(const KeyPress& press) {
    return press.ctrl && !press.alt;
}

char32_t AsciiUpper(char32_t ch) {
    return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
}

bool Printable(char32_t ch) {
    return ch >= 0x20 && ch != 0x7f && !(ch >= 0x80 && ch < 0xa0) && ch <= 0x10FFFF &&
           !(ch >= 0xD800 && ch <= 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(static_cast<unsigned char>(a[i])) !=
            AsciiUpper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The names a shortcut may give a key without a character: the one table of key names, for the
// menus and for the test drivers' shortcuts alike.
constexpr std::array<std::pair<std::string_view, Key>, 20> kKeyNames{{
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Return", Key::Return},
    {"Enter", Key::Return},
    {"Esc", Key::Escape},
    {"Escape", Key::Escape},
    {"Del", Key::Delete},
    {"Delete", Key::Delete},
    {"Ins", Key::Insert},
    {"Insert", Key::Insert},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Home", Key::Home},
    {"End", Key::End},
    {"PgUp", Key::PageUp},
    {"PgDown", Key::PageDown},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
}};

// What the focused control or the window does with a key no handler swallowed. The text
// controls edit with every key but Tab (and Return in a single line); buttons take Space;
// radio buttons choose with the arrow keys; Return presses a button wherever the focus is.
KeyEffect EffectOf(const KeyPress& press, std::optional<ControlKind> focused) {
    const bool text = KindHoldsText(focused);
    switch (press.key) {
    case Key::Tab:
        return press.shift ? KeyEffect::FocusPrevious : KeyEffect::FocusNext;
    case Key::Return:
        if (focused == ControlKind::TextArea)
            return KeyEffect::Native;
        if (focused == ControlKind::PushButton)
            return KeyEffect::PressFocusedButton;
        return KeyEffect::PressDefaultButton;
    case Key::Escape:
        return KeyEffect::None; // no control carries a cancel mark
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
        if (focused == ControlKind::RadioButton)
            return press.ctrl || press.alt                          ? KeyEffect::None
                   : press.key == Key::Left || press.key == Key::Up ? KeyEffect::PreviousRadio
                                                                    : KeyEffect::NextRadio;
        return text ? KeyEffect::Native : KeyEffect::None;
    case Key::Character:
        if (text)
            return IsChord(press) ? KeyEffect::Native : KeyEffect::Type;
        if ((focused == ControlKind::PushButton || focused == ControlKind::RadioButton) &&
            press.character == U' ' && !press.ctrl && !press.alt)
            return KeyEffect::Native;
        return KeyEffect::None;
    case Key::Modifier:
        return KeyEffect::None;
    default:
        return text ? KeyEffect::Native : KeyEffect::None;
    }
}

} // namespace

std::string KeyTextOf(const KeyPress& press) {
    switch (press.key) {
    case Key::Backspace:
        return "\x08";
    case Key::Tab:
        return "\x09";
    case Key::Return:
        return "\r";
    case Key::Escape:
        return "\x1b";
    case Key::Delete:
        return "\x7f";
    case Key::Character: {
        if (IsChord(press))
            return "\x1f"; // a chord types nothing, Ctrl+H and Ctrl+I no Backspace or Tab
        if (!Printable(press.character))
            return "\x1f";
        std::string text;
        AppendUtf8(text, press.character);
        return text;
    }
    default:
        return "\x1f";
    }
}

// A '+' that ends the shortcut is its key ("Ctrl++").
std::optional<KeyPress> ParseShortcut(std::string_view shortcut) {
    KeyPress press;
    std::string_view rest = shortcut;
    for (std::size_t plus = rest.find('+');
         plus != std::string_view::npos && plus + 1 < rest.size(); plus = rest.find('+')) {
        const std::string_view modifier = rest.substr(0, plus);
        if (SameWord(modifier, "Ctrl"))
            press.ctrl = true;
        else if (SameWord(modifier, "Shift"))
            press.shift = true;
        else if (SameWord(modifier, "Alt"))
            press.alt = true;
        else
            return std::nullopt;
        rest.remove_prefix(plus + 1);
    }
    if (rest.size() == 1) {
        press.key = Key::Character;
        press.character = AsciiUpper(static_cast<unsigned char>(rest[0]));
        return press;
    }
    for (const auto& [name, key] : kKeyNames) {
        if (SameWord(rest, name)) {
            press.key = key;
            return press;
        }
    }
    return std::nullopt;
}

bool ShortcutMatches(std::string_view shortcut, const KeyPress& press) {
    const std::optional<KeyPress> named = ParseShortcut(shortcut);
    if (!named || named->shift != press.shift || named->ctrl != press.ctrl ||
        named->alt != press.alt || named->key != press.key)
        return false;
    return named->key != Key::Character || named->character == AsciiUpper(press.character);
}

const MenuItem* MenuItemForKey(const MenuBar& menuBar, const KeyPress& press) {
    for (const auto& menu : menuBar.Menus()) {
        for (const auto& item : menu->Children()) {
            if (item->Drawn() && !item->Shortcut().empty() &&
                ShortcutMatches(item->Shortcut(), press))
                return item.get();
        }
    }
    return nullptr;
}

KeyRoute RouteKey(const KeyPress& press, std::optional<ControlKind> focused,
                  const MenuBar* menuBar) {
    KeyRoute route;
    if (press.key == Key::Modifier)
        return route;
    if (menuBar) {
        if ((route.menuItem = MenuItemForKey(*menuBar, press)))
            return route;
    }
    route.keyText = KeyTextOf(press);
    route.effect = EffectOf(press, focused);
    return route;
}

bool MaskAccepts(std::string_view mask, std::size_t position, char32_t ch) {
    if (mask.empty())
        return true;
    if (position >= mask.size())
        return false;
    return mask[position] != '#' || (ch >= U'0' && ch <= U'9');
}

} // namespace gui
