/*
 * Decides where the keyboard focus goes from a snapshot of a window's controls, then applies the
 * decision to the window. NavigationOf copies the controls in the window's own order, so an index
 * found in the snapshot is also an index into Controls(), as long as that list has not changed in
 * between. TabOrder gives the order and TakesFocus the filter that the focus searches share. The
 * Return and radio searches read the same snapshot but apply tests of their own.
 */
#include "gui/navigation.h"

#include "gui/control.h"
#include "gui/control_kinds.h"
#include "gui/window.h"

#include <algorithm>

namespace gui {

namespace {

bool IsGroupBox(std::span<const NavControl> controls, std::string_view name) {
    return !name.empty() && std::any_of(controls.begin(), controls.end(), [&](const NavControl& c) {
        return c.kind == ControlKind::GroupBox && c.name == name;
    });
}

std::optional<std::size_t> Focused(std::span<const NavControl> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].focused)
            return i;
    }
    return std::nullopt;
}

} // namespace

std::vector<NavControl> NavigationOf(const Window& window) {
    std::vector<NavControl> list;
    list.reserve(window.Controls().size());
    for (const auto& c : window.Controls()) {
        list.push_back({.kind = c->Kind(),
                        .name = c->Name(),
                        .container = c->Container(),
                        .tabIndex = c->TabIndex(),
                        .tabStop = c->TabStop(),
                        .isDefault = c->IsDefault(),
                        .shown = c->Visible(),
                        .focused = c->HasFocus(),
                        .chosen = c->Kind() == ControlKind::RadioButton && c->Value()});
    }
    return list;
}

// A control in a container that is no group box of the window counts as on the window.
std::vector<std::size_t> TabOrder(std::span<const NavControl> controls) {
    auto sorted = [&](std::string_view container) {
        std::vector<std::size_t> list;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const std::string_view where =
                IsGroupBox(controls, controls[i].container) ? controls[i].container : "";
            if (where == container)
                list.push_back(i);
        }
        // Stable, so controls with the same tabIndex keep their order in the window's list.
        std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
            return controls[a].tabIndex < controls[b].tabIndex;
        });
        return list;
    };
    std::vector<std::size_t> order;
    for (std::size_t i : sorted({})) {
        order.push_back(i);
        // The contents of a group box come right after it, whatever their own tabIndex. With A
        // (0), box G (1) and B (2) on the window and C (7) in G, the order is A, G, C, B.
        if (controls[i].kind == ControlKind::GroupBox) {
            for (std::size_t inner : sorted(controls[i].name))
                order.push_back(inner);
        }
    }
    return order;
}

bool TakesFocus(std::span<const NavControl> controls, std::size_t index) {
    const NavControl& control = controls[index];
    if (!KindTakesFocus(control.kind))
        return false;
    // A radio group is one tab stop: while a shown button of the same container is chosen, the
    // others refuse the focus. With none chosen, or the chosen one hidden, any shown button with a
    // tab stop can take it.
    if (control.kind == ControlKind::RadioButton && !control.chosen &&
        std::any_of(controls.begin(), controls.end(), [&](const NavControl& other) {
            return other.kind == ControlKind::RadioButton && other.chosen && other.shown &&
                   other.container == control.container;
        }))
        return false;
    return control.tabStop && control.shown;
}

std::optional<FocusMove> NextFocus(std::span<const NavControl> controls, bool forward) {
    const std::vector<std::size_t> order = TabOrder(controls);
    // Signed, because a backward step from the first place goes below zero.
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (controls[order[static_cast<std::size_t>(i)]].focused)
            at = i;
    }
    // The last step, n, comes back to the focused control itself, so a lone candidate keeps the
    // focus. With no controls the loop never runs, which also keeps the remainder below from
    // dividing by zero.
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // With nothing focused, forward starts at the first place and backward at the last.
        std::ptrdiff_t i = at < 0 ? (forward ? step - 1 : n - step) : at + (forward ? step : -step);
        // The remainder of a negative number is negative or zero in C++, hence the second round:
        // with n = 4, one step back from place 0 gives -1, then 3.
        i = ((i % n) + n) % n;
        const std::size_t candidate = order[static_cast<std::size_t>(i)];
        if (TakesFocus(controls, candidate))
            return FocusMove{candidate, controls[candidate].kind == ControlKind::TextField};
    }
    return std::nullopt;
}

namespace {
void Carry(Window& window, const FocusMove& move) {
    Control& to = *window.Controls()[move.to];
    to.SetFocus();
    if (move.selectAll)
        to.Native().selectAll();
}
} // namespace

void MoveFocus(Window& window, bool forward) {
    if (const auto move = NextFocus(NavigationOf(window), forward))
        Carry(window, *move);
}

// The hidden control counts as hidden already, so the focus never stays on it, and a radio
// group whose chosen button it is offers its other buttons.
std::optional<FocusMove> FocusAfterHiding(std::span<const NavControl> controls, std::size_t index) {
    // Hiding a control that lacks the focus moves nothing.
    if (!controls[index].focused)
        return std::nullopt;
    std::vector<NavControl> after(controls.begin(), controls.end());
    // The copy keeps its focused flag, so the search starts just after the hidden control;
    // clearing shown stops it from coming round to that control again.
    after[index].shown = false;
    return NextFocus(after, true);
}

void MoveFocusOffHidden(Window& window, std::size_t index) {
    if (const auto move = FocusAfterHiding(NavigationOf(window), index))
        Carry(window, *move);
}

std::optional<std::size_t> FirstFocus(std::span<const NavControl> controls) {
    for (std::size_t i : TabOrder(controls)) {
        if (TakesFocus(controls, i))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> FocusOnActivation(std::span<const NavControl> controls,
                                             std::optional<std::size_t> lastFocused) {
    // Returning to the last control asks less than tabbing to it: it needs neither a tab stop nor,
    // for a radio button, to be the chosen one of its group.
    if (lastFocused && controls[*lastFocused].shown && KindTakesFocus(controls[*lastFocused].kind))
        return lastFocused;
    return FirstFocus(controls);
}

bool FocusOnActivation(Window& window, const Control* lastFocused) {
    const auto& all = window.Controls();
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The pointer is only compared, never followed. One that matches no control leaves last
        // empty, and the first control that takes the focus is used.
        if (all[i].get() == lastFocused)
            last = i;
    }
    const auto to = FocusOnActivation(NavigationOf(window), last);
    if (to)
        all[*to]->SetFocus();
    return to.has_value();
}

// The first marked push button wins, shown or not. AddControl relies on this to turn a later
// default button into an ordinary one.
std::optional<std::size_t> DefaultButton(std::span<const NavControl> controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::PushButton && controls[i].isDefault)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ButtonForReturn(std::span<const NavControl> controls) {
    // A focused push button answers Return itself, ahead of the default button.
    if (const auto focused = Focused(controls);
        focused && controls[*focused].kind == ControlKind::PushButton)
        return focused;
    // A hidden default button means no button at all; the search does not go on to another one.
    if (const auto button = DefaultButton(controls); button && controls[*button].shown)
        return button;
    return std::nullopt;
}

std::optional<std::size_t> NextRadio(std::span<const NavControl> controls, bool forward) {
    const auto focused = Focused(controls);
    if (!focused || controls[*focused].kind != ControlKind::RadioButton)
        return std::nullopt;
    std::vector<std::size_t> group;
    // Arrow keys follow the tab order, not the order of the window's list, and stay within the
    // focused button's container.
    for (std::size_t i : TabOrder(controls)) {
        if (controls[i].kind == ControlKind::RadioButton &&
            controls[i].container == controls[*focused].container)
            group.push_back(i);
    }
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t at = std::find(group.begin(), group.end(), *focused) - group.begin();
    // Stops before n, so the focused button is never its own successor and a group of one gives
    // nothing. Hidden buttons are stepped over, and the ends wrap: in a group of three, forward
    // from place 2 leads to 0.
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        const std::size_t next =
            group[static_cast<std::size_t>((((at + (forward ? step : -step)) % n) + n) % n)];
        if (controls[next].shown)
            return next;
    }
    return std::nullopt;
}

} // namespace gui
