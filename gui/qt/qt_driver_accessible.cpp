// Qt backend: the test driver's reading of what screen readers are told, through the toolkit's
// accessibility interface, and a control's default action asked for as a screen reader does.
#include "gui/testing/driver.h"

#include "qt_driver_access.h"
#include "qt_text.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace gui::testing {

using qt::driver::WidgetOf;

namespace {

// A role without a word keeps its number, so an unexpected one shows up in a comparison: a check
// box gives "other: 44".
std::string RoleWord(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return "push button";
    case QAccessible::RadioButton:
        return "radio button";
    case QAccessible::EditableText:
        return "text";
    case QAccessible::StaticText:
        return "static text";
    case QAccessible::Grouping:
        return "group";
    case QAccessible::Graphic:
        return "graphic";
    case QAccessible::Separator:
        return "separator";
    default:
        return "other: " + std::to_string(static_cast<int>(role));
    }
}

std::string ActionWord(const QString& action) {
    if (action == QAccessibleActionInterface::pressAction())
        return "press";
    return "other: " + qt::ToUtf8(action);
}

// Null when the widget is already gone or has no accessible object. The toolkit owns the
// interface, so callers must not delete it.
QAccessibleInterface* InterfaceOf(Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

AccessibleView Accessible(Control& control) {
    AccessibleView view;
    QAccessibleInterface* object = InterfaceOf(control);
    if (!object)
        return view;
    view.name = qt::ToUtf8(object->text(QAccessible::Name));
    view.role = RoleWord(object->role());
    // Starts at the parent, so a group box is not reported as its own group, and stops at the
    // nearest group: a button in "Inner" within "Outer" gives "Inner". Reaching the window first
    // leaves the group as it was.
    for (QAccessibleInterface* up = object->parent(); up && up->role() != QAccessible::Window;
         up = up->parent()) {
        if (up->role() == QAccessible::Grouping) {
            view.group = qt::ToUtf8(up->text(QAccessible::Name));
            break;
        }
    }
    // Objects that offer no actions return null here, which leaves the list empty.
    if (QAccessibleActionInterface* actions = object->actionInterface()) {
        for (const QString& action : actions->actionNames())
            view.actions.push_back(ActionWord(action));
    }
    return view;
}

// The bridge's default action is the first one the object offers.
bool DoDefaultAction(Control& control) {
    QAccessibleInterface* object = InterfaceOf(control);
    QAccessibleActionInterface* actions = object ? object->actionInterface() : nullptr;
    if (!actions || actions->actionNames().isEmpty())
        return false;
    // doAction reports no result, so true means only that the action was asked for. A press that
    // goes through QtControl::pressForAssistant happens once the event loop runs, so its effect
    // cannot be seen directly after this call.
    actions->doAction(actions->actionNames().first());
    return true;
}

} // namespace gui::testing
