#pragma once

// A user's actions on the main window, as the form fuzzer reads them from its input bytes and as
// the replay tool and the seed corpus write them down. One decoder for both: bytes become a list
// of actions here, and a list of actions becomes bytes again (the corpus is written as text and
// encoded). Nothing here touches a window; form_performer.h carries the actions out.
//
// The byte format: each action starts with one byte whose value modulo 20 picks the kind, then
// the bytes of that kind's arguments; an input that runs out reads as zeros.
//
//   0-3  type CHAR into FIELD     field byte, character (see ReadChar)
//   4    key KEY in FIELD         field byte, key byte (modulo 11)
//   5-6  paste TEXT into FIELD    field byte, menu byte (bit 0), length byte (modulo 24), text
//   7    count N                  byte (modulo 51)
//   8    bounds LOW HIGH          low byte (modulo 20), span byte (modulo 40): HIGH = LOW + span
//   9    edit COMMAND on FIELD    field byte, command byte (modulo 6)
//   10-11 click CONTROL           control byte (modulo 20, the form's controls in creation order)
//   12   calculate
//   13   leave-and-return
//   14   about
//   15   about-key CHAR / about-press X Y    how byte (bit 0: key), then a character or X
//                                 (modulo 300) and Y (modulo 150); with no about window shown,
//                                 time passes for its timer instead
//   16   pointer enter|leave      byte (bit 0: enter)
//   17   copy-output
//   18   choose uniform|gaussian  byte (bit 0: Gaussian)
//   19   clear / quit close|menu-key   byte (modulo 8: 0 quits, then a byte, bit 0: Ctrl+Q)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace form_actions {

enum class Kind {
    Type,
    Key,
    Paste,
    Count,
    Bounds,
    Edit,
    Click,
    Calculate,
    LeaveAndReturn,
    About,
    AboutKey,
    AboutPress,
    Pointer,
    CopyOutput,
    Choose,
    Clear,
    Quit,
};

// The three entry fields, as a field byte picks them (modulo 3). A field that is hidden when the
// action runs gives way to the count field, which is always shown.
enum class Field { Low, High, Count };

// The keys without a printable character, in the order a key byte picks them (modulo 11).
enum class Key { Backspace, Tab, Return, Escape, Delete, Left, Right, Up, Down, Home, End };

// Undo, Cut, Copy by shortcut; Select All; Clear and Undo from the Edit menu (modulo 6).
enum class Edit { CtrlZ, CtrlX, CtrlC, SelectAll, MenuClear, MenuUndo };

inline constexpr int kControlCount = 20;
// The main window's controls in creation order, as a control byte picks them.
extern const std::string_view kControlNames[kControlCount];

struct Action {
    Kind kind = Kind::Calculate;
    Field field = Field::Low;
    char32_t ch = 0; // Type, AboutKey
    Key key = Key::Backspace;
    Edit edit = Edit::CtrlZ;
    std::string text{}; // Paste: any bytes, at most 23
    bool flag = false;  // Paste: by the menu; Pointer: enter; Choose: Gaussian; Quit: Ctrl+Q
    int a = 0;          // Count: N; Bounds: LOW; Click: control index; AboutPress: X
    int b = 0;          // Bounds: HIGH; AboutPress: Y
    friend bool operator==(const Action&, const Action&) = default;
};

// Pasted text is at most this long; typed counts and bounds stay small so that an input runs
// in milliseconds.
inline constexpr std::size_t kMaxPaste = 23;
inline constexpr int kMaxCount = 50;
inline constexpr int kLowBelow = 20;
inline constexpr int kSpanBelow = 40;

// The actions of an input, at most `limit` of them.
std::vector<Action> Decode(const std::uint8_t* data, std::size_t size, std::size_t limit);
// Bytes that decode to exactly these actions.
std::vector<std::uint8_t> Encode(const std::vector<Action>& actions);

// One action as a line of the text form, e.g. `type '5' into low`, `paste "12\x00" into count
// by menu`; ParseLine reads it back. Lines of a script that are empty or start with '#' are
// comments.
std::string ToText(const Action& action);
std::optional<Action> ParseLine(std::string_view line, std::string* error);
// A whole script; nullopt with the line number and the reason in `error` when a line is wrong.
std::optional<std::vector<Action>> ParseScript(std::string_view script, std::string* error);

} // namespace form_actions
