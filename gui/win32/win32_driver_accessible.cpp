// Win32 backend: the test driver's reading of what screen readers are told, through IAccessible
// in process as an assistive program asks, and a control's default action carried out.

#include "gui/testing/driver.h"

#include "win32_api.h"
#include "win32_control.h"
#include "win32_scoped.h"

#include <oleacc.h>

namespace gui::testing {

using gui::win32::ComRef;
using gui::win32::NativeOf;

namespace {

// Asks an object about itself rather than one of its child elements. A VT_I4 variant owns nothing,
// so callers need not clear it.
VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// Takes ownership of the BSTR and frees it, so the caller must not use it again. Null gives an
// empty string.
std::string Take(BSTR text) {
    std::string copy = text ? gui::win32::Narrow(std::wstring(text, ::SysStringLen(text))) : "";
    ::SysFreeString(text);
    return copy;
}

// A role outside the table keeps its number, so a failed test shows what was reported; the 0 that
// RoleOf gives on failure becomes "other: 0".
std::string RoleWord(long role) {
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
        return "push button";
    case ROLE_SYSTEM_RADIOBUTTON:
        return "radio button";
    case ROLE_SYSTEM_TEXT:
        return "text";
    case ROLE_SYSTEM_STATICTEXT:
        return "static text";
    case ROLE_SYSTEM_GROUPING:
        return "group";
    case ROLE_SYSTEM_GRAPHIC:
        return "graphic";
    case ROLE_SYSTEM_SEPARATOR:
        return "separator";
    default:
        return "other: " + std::to_string(role);
    }
}

long RoleOf(IAccessible& object) {
    VARIANT role{};
    if (FAILED(object.get_accRole(Self(), &role)) || role.vt != VT_I4)
        return 0;
    return role.lVal;
}

std::string NameOf(IAccessible& object) {
    BSTR name = nullptr;
    if (FAILED(object.get_accName(Self(), &name)))
        return {};
    return Take(name);
}

// The window is asked through WM_GETOBJECT, so the answer is the one a screen reader would get.
// False when the control has no window or no object comes back; `object` may be used only after
// true.
bool ObjectOf(Control& control, ComRef<IAccessible>& object) {
    const HWND hwnd = NativeOf(control).hwnd();
    return hwnd &&
           SUCCEEDED(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                                  __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(object.put()))) &&
           object.get();
}

// Up through the parents to the first grouping, stopping at the client area of a window (the
// form itself).
std::string GroupOf(IAccessible& object) {
    // The search starts at the parent, so a group box is never named as its own group.
    ComRef<IDispatch> up;
    if (FAILED(object.get_accParent(up.put())) || !up.get())
        return {};
    // get_accParent hands out a plain IDispatch; the role and name need IAccessible.
    ComRef<IAccessible> parent;
    if (FAILED(up->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(parent.put()))) ||
        !parent.get())
        return {};
    const long role = RoleOf(*parent.get());
    if (role == ROLE_SYSTEM_GROUPING)
        return NameOf(*parent.get());
    if (role == ROLE_SYSTEM_CLIENT)
        return {};
    // Any other role is passed over and the search goes on from there; running out of parents also
    // gives an empty name.
    return GroupOf(*parent.get());
}

} // namespace

AccessibleView Accessible(Control& control) {
    AccessibleView view;
    ComRef<IAccessible> object;
    if (!ObjectOf(control, object))
        return view;
    view.name = NameOf(*object.get());
    view.role = RoleWord(RoleOf(*object.get()));
    view.group = GroupOf(*object.get());
    BSTR action = nullptr;
    // The comparison ignores case: "Press" is listed as "press", while "Check" becomes "other:
    // Check". No action, or an empty one, leaves the list empty.
    if (SUCCEEDED(object->get_accDefaultAction(Self(), &action)) && action) {
        const std::string word = Take(action);
        if (!word.empty())
            view.actions.push_back(::lstrcmpiA(word.c_str(), "press") == 0 ? "press"
                                                                           : "other: " + word);
    } else {
        ::SysFreeString(action);
    }
    return view;
}

// True means the object accepted the action. No messages are pumped here, so whatever the action
// posts waits until the caller processes events.
bool DoDefaultAction(Control& control) {
    ComRef<IAccessible> object;
    return ObjectOf(control, object) && SUCCEEDED(object->accDoDefaultAction(Self()));
}

} // namespace gui::testing
