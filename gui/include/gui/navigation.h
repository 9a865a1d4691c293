#pragma once

// Where the keyboard goes in a window: the tab order, the button that Return presses and the
// radio button that an arrow key chooses. Decided here for every toolkit, over plain data; a
// backend carries out the answer.

#include "gui/types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gui {

class Window;

// One control of a window, in the order of its control table.
struct NavControl {
    ControlKind kind = ControlKind::Label;
    std::string_view name{};
    std::string_view container{}; // the group box it sits in; empty: the window
    int tabIndex = 0;
    bool tabStop = false;
    bool isDefault = false;
    bool shown = true; // shown now
    bool focused = false;
    bool chosen = false; // a radio button that is selected
};

// The window's controls as the rules below read them.
std::vector<NavControl> NavigationOf(const Window& window);

// Every control by ascending tab index within its container; a group box's controls follow the
// group box itself. Equal tab indexes keep table order. Indexes into `controls`.
std::vector<std::size_t> TabOrder(std::span<const NavControl> controls);

// Whether the control at `index` takes the focus from Tab now: a shown tab stop of a kind that
// takes the focus (KindTakesFocus). A radio group is one stop: its chosen button, or each of
// its buttons while none is chosen.
bool TakesFocus(std::span<const NavControl> controls, std::size_t index);

struct FocusMove {
    std::size_t to = 0;
    bool selectAll = false; // a text field reached by Tab shows its whole text selected
};

// The next (or previous) control in the tab order that takes the focus, after the focused one;
// from the start (or the end) when none has it. None when no control takes the focus.
std::optional<FocusMove> NextFocus(std::span<const NavControl> controls, bool forward);

// Moves the focus on (or back) in the window's tab order, as Tab (Shift+Tab) does.
void MoveFocus(Window& window, bool forward);

// Where the focus goes when the focused control at `index` is hidden: on in the tab order, as
// Tab takes it, to a control that still takes the focus. None when the control has no focus or
// no other control takes it.
std::optional<FocusMove> FocusAfterHiding(std::span<const NavControl> controls, std::size_t index);

// Moves the focus off the window's control at `index`, which is about to be hidden.
void MoveFocusOffHidden(Window& window, std::size_t index);

// The first control in the tab order that takes the focus.
std::optional<std::size_t> FirstFocus(std::span<const NavControl> controls);

// Where the focus goes when the window becomes active: back to `lastFocused`, the control that
// had it when the window was left, while it is shown (a click may have focused a control that
// Tab passes by); else FirstFocus. None: the window itself keeps it.
std::optional<std::size_t> FocusOnActivation(std::span<const NavControl> controls,
                                             std::optional<std::size_t> lastFocused);

// Carries that out, before the window hears of its activation. `lastFocused` is the control
// the toolkit remembers as the window's focus (null for none). False when no control took it.
bool FocusOnActivation(Window& window, const Control* lastFocused);

// The push button that carries the window's default mark: the first in table order that asks
// for it. Only it is drawn as the default; a later button that asks is an ordinary one.
std::optional<std::size_t> DefaultButton(std::span<const NavControl> controls);

// The push button that Return presses: the focused one, else the default button
// (DefaultButton), provided it is shown. Escape presses nothing: no control carries a cancel mark.
std::optional<std::size_t> ButtonForReturn(std::span<const NavControl> controls);

// The radio button of the focused one's group (same container) that an arrow key chooses: the
// next shown one in tab order, round the end; none when the group has no other shown button.
std::optional<std::size_t> NextRadio(std::span<const NavControl> controls, bool forward);

} // namespace gui
