#pragma once

// Drives the real toolkit as a user would, for the behaviour suite and the fuzzers. Each backend
// implements it with the toolkit's own input (real messages on Win32, QTest events on Qt).
// The shipped program never links it.

#include "gui/keys.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gui {
class Control;
class Window;
} // namespace gui

namespace gui::testing {

// Starts the toolkit for a test process (before any window exists).
void InitToolkit(int& argc, char** argv);

// Keys without a printable character, as the layer knows them (Backspace, Tab, Return, Escape,
// Delete, Insert, the arrows, Home, End, PageUp, PageDown).
using SpecialKey = gui::Key;

void Click(Control& control);                 // a left click in the middle of the control
void TypeChar(Control& control, char32_t ch); // one key press that types `ch`
void TypeText(Control& control, std::string_view utf8);
void PressKey(Control& control, SpecialKey key);
// A chord such as "Ctrl+V" or "Shift+Insert", named as the menus name their shortcuts
// (gui::ParseShortcut), pressed while `control` (or the window, when null) has the focus; it
// goes through the menu's accelerators as a real key press would.
void PressShortcut(Window& window, Control* focus, std::string_view shortcut);
void KeyInWindow(Window& window, char32_t ch); // a key press with no control focused
void MouseDownInWindow(Window& window, int x, int y);
void SelectAll(Control& control); // selects the whole text of a field or text area
// The selection of a field or text area as [start, end) in characters; the caret when empty.
std::pair<std::size_t, std::size_t> Selection(Control& control);
void PointerEnter(Control& control);
void PointerLeave(Control& control);
void ChooseMenuItem(Window& window, std::string_view itemName); // as through the menu bar
// The window's native menu bar as drawn: each top-level menu's text, followed by its drawn
// entries' texts indented by two spaces ("  Quit"); a separator as "  -". Entries without text
// are not drawn, and so not listed.
std::vector<std::string> MenuTexts(Window& window);
bool MenuItemEnabled(Window& window, std::string_view itemName);
void CloseByUser(Window& window); // the close box, or the system's close command
// Makes another (scratch) window active, then `window` again, as leaving and coming back does;
// `whileAway` runs while the scratch window is active. Gives whether both activations came
// within the generous limit (`window` is active at the end): a caller that goes on without it
// tests nothing of what coming back does.
[[nodiscard]] bool LeaveAndReturn(Window& window, const std::function<void()>& whileAway = {});

// Runs the event loop for `ms` milliseconds.
void ProcessEvents(int ms);
// Runs the event loop until `done` holds or `timeoutMs` pass; gives whether it holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

// Runs `action`; every modal message box that opens meanwhile is read and dismissed as the user
// would. Gives their texts in order.
std::vector<std::string> CollectMessageBoxes(const std::function<void()>& action);

bool IsOnScreen(Window& window); // mapped and shown by the toolkit
Control* FocusedControl(Window& window);
int MaxLength(Control& control);  // a text field's native limit; 0 for other controls
bool IsEnabled(Control& control); // the native control takes input
// Makes a text control read-only (or editable again) as the toolkit's own call does, keeping
// its text, selection and undo buffer (test seam: the program has no read-only control).
void SetReadOnly(Control& control, bool readOnly);
// The push button is drawn as the window's default button.
bool ShowsDefaultMark(Control& control);
// Characters the native widget itself holds now (line breaks count as the toolkit counts them),
// read without bringing it up to date: what the user can see, for measuring long runs.
std::size_t ShownLength(Control& control);
std::string ClipboardText();
void SetClipboardText(std::string_view text);

// What the platform's accessibility interface tells a screen reader of a control, read through
// that interface as an assistive program reads it. The role in the layer's words ("push
// button", "radio button", "text", "static text", "group", "graphic", "separator"; another
// role as "other: " and the platform's number); the group is the name of the grouping the
// control sits in, empty when it lies directly on the window; the actions are those an
// assistive program can ask for, in the layer's words ("press").
struct AccessibleView {
    std::string name;
    std::string role;
    std::string group;
    std::vector<std::string> actions;
};
AccessibleView Accessible(Control& control);
// Asks for the control's default action as an assistive program does; false when the
// platform refused. What the action does happens once the event loop runs.
bool DoDefaultAction(Control& control);

// Timer periods are divided by this (test seam; the program never calls it).
void SetTimerDivisor(int divisor);
// Held timers fire only when RunTimersFor moves their clock on by `ms` (test seam, set before the
// first window is made; the program never calls it): each timer that comes due meanwhile fires,
// in the order they come due, as the event loop would run it.
void HoldTimers(bool held);
void RunTimersFor(int ms);
// Runs `step` at each yield point of a long run, after the event loop has run there, as a user's
// action handled at that point would run; every yield point pumps while a step is set (test
// seam: what a test does mid-run then does not hang on how fast the machine is or on the
// toolkit's shortest timer). A step may set another or none; nullptr takes it away.
void AtEachYieldPoint(std::function<void()> step);
// Forgets a pending quit and exit code so that the next test starts afresh.
void ResetQuitState();
int ExitCodeRequested();

} // namespace gui::testing
