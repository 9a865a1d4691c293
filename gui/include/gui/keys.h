#pragma once

// What a key press does, decided once for every toolkit. A backend describes the press as a
// KeyPress, asks RouteKey, and carries out the answer: the menu item, then the key-down handlers
// (RaiseKeyDown), then the control's own effect unless a handler swallowed the key.

#include "gui/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace gui {

class Control;
class MenuBar;
class MenuItem;
class Window;

// A key as the layer knows it, whichever toolkit reported it.
enum class Key {
    Character, // a key that types a character
    Backspace,
    Tab,
    Return,
    Escape,
    Delete,
    Insert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Modifier, // Shift, Ctrl, Alt and such, pressed alone
    Other,    // any other key that types nothing (F1, Pause, ...)
};

struct KeyPress {
    Key key = Key::Other;
    // Key::Character: the character the key types; with Ctrl held, the key's own character
    // (for a letter key, the capital letter).
    char32_t character = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// What the focused control, or the window when no control has the focus, does with a key that
// no handler swallowed.
enum class KeyEffect {
    None,               // nothing
    Type,               // the text control types the character, within its mask and length
    Native,             // the control's own handling: editing, caret keys, a button's Space
    FocusNext,          // the focus moves on in the tab order
    FocusPrevious,      // the focus moves back
    PressFocusedButton, // the focused push button is pressed
    PressDefaultButton, // the window's default button is pressed (DefaultButton)
    NextRadio,          // the next radio button of the group is chosen (NextRadio)
    PreviousRadio,      // the previous one
};

struct KeyRoute {
    // A menu item whose shortcut this is: it is chosen, and nothing else happens.
    const MenuItem* menuItem = nullptr;
    // The key text the key-down handlers see; none for a modifier pressed alone.
    std::optional<std::string> keyText;
    KeyEffect effect = KeyEffect::None;
};

// `focused` is the kind of the focused control; none when the window itself has the focus.
KeyRoute RouteKey(const KeyPress& press, std::optional<ControlKind> focused,
                  const MenuBar* menuBar);

// The key text of a press: the typed character as UTF-8; Backspace "\x08", Tab "\x09", Return
// "\r", Escape "\x1b", Delete "\x7f"; "\x1f" for every other key that types nothing, chords
// with Ctrl included.
std::string KeyTextOf(const KeyPress& press);

// The press a shortcut names, as the menus and the test drivers write it ("Ctrl+Q",
// "Ctrl+Shift+Z", "Shift+Insert", "Ctrl+End"): modifiers Ctrl, Shift and Alt, then one
// character (a letter as its capital) or one of the layer's key names (keys.cpp), in any case.
// None when it names no key.
std::optional<KeyPress> ParseShortcut(std::string_view shortcut);

// Whether a shortcut as the menus declare it is this press (ParseShortcut); a letter matches in
// either case.
bool ShortcutMatches(std::string_view shortcut, const KeyPress& press);

// The drawn menu item whose shortcut the press is, or null.
const MenuItem* MenuItemForKey(const MenuBar& menuBar, const KeyPress& press);

// Whether a text field with this mask takes `ch` typed at `position`: '#' takes an ASCII digit,
// any other mask character takes anything, and nothing goes beyond the mask's end. An empty
// mask takes everything.
bool MaskAccepts(std::string_view mask, std::size_t position, char32_t ch);

// What is left for the toolkit's control once the layer has handled a key.
enum class KeyOutcome {
    Handled,   // nothing: the key is used up
    ToControl, // the focused control's own handling of the key follows
};

// A key pressed while `focused` (or the window itself, when null) has the focus: the menu
// shortcut, the key-down handlers, then the effect of the key. Backends call it once per key.
KeyOutcome HandleKey(Window& window, Control* focused, const KeyPress& press);

} // namespace gui
