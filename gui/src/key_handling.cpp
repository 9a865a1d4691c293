#include "gui/application.h"
#include "gui/control.h"
#include "gui/dispatch.h"
#include "gui/keys.h"
#include "gui/menu.h"
#include "gui/navigation.h"
#include "gui/window.h"

namespace gui {

namespace {

// The control hears of the key first, then its window; a window closed by the control's
// handler hears nothing more.
bool RaiseKeyDown(Window& window, Control* focused, std::string_view keyText) {
    if (focused && focused->onKeyDown && focused->onKeyDown(keyText))
        return true;
    if (window.Closed() || !window.IsEventImplemented("KeyDown"))
        return false;
    return window.Event_KeyDown(keyText);
}

Control& ControlAt(Window& window, std::size_t index) {
    return *window.Controls()[index];
}

KeyOutcome CarryOut(Window& window, Control* focused, KeyEffect effect, char32_t typed) {
    switch (effect) {
    case KeyEffect::Type:
        if (focused &&
            !MaskAccepts(focused->Mask(), focused->Native().insertionPoint(), typed))
            return KeyOutcome::Handled;
        return KeyOutcome::ToControl;
    case KeyEffect::Native:
        return KeyOutcome::ToControl;
    case KeyEffect::FocusNext:
    case KeyEffect::FocusPrevious:
        MoveFocus(window, effect == KeyEffect::FocusNext);
        return KeyOutcome::Handled;
    case KeyEffect::PressFocusedButton:
    case KeyEffect::PressDefaultButton:
        if (const auto button = ButtonForReturn(NavigationOf(window)))
            ControlAt(window, *button).Native().press();
        return KeyOutcome::Handled;
    case KeyEffect::NextRadio:
    case KeyEffect::PreviousRadio:
        if (const auto radio = NextRadio(NavigationOf(window), effect == KeyEffect::NextRadio)) {
            Control& to = ControlAt(window, *radio);
            to.SetFocus();
            to.Native().press();
        }
        return KeyOutcome::Handled;
    case KeyEffect::None:
        break;
    }
    return KeyOutcome::Handled;
}

} // namespace

// A shortcut may act while its menu was never opened: the items are brought up to date first,
// and a disabled item does nothing.
KeyOutcome HandleKey(Window& window, Control* focused, const KeyPress& press) {
    return Dispatch([&] {
        if (window.Closed())
            return KeyOutcome::Handled;
        const Application* app = RegisteredApplication();
        const KeyRoute route =
            RouteKey(press, focused ? std::optional(focused->Kind()) : std::nullopt,
                     window.Settings().menuBarVisible && app ? app->MenuBar : nullptr);
        if (route.menuItem) {
            UpdateMenuItems(window);
            ChooseMenuItem(window, *route.menuItem);
            return KeyOutcome::Handled;
        }
        if (!route.keyText)
            return KeyOutcome::ToControl;
        if (RaiseKeyDown(window, focused, *route.keyText) || window.Closed())
            return KeyOutcome::Handled;
        return CarryOut(window, focused, route.effect, press.character);
    });
}

} // namespace gui
