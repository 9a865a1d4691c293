// Win32 backend: what screen readers are told of every control: role and name from the layer on
// top of the system's own object; oleacc.dll from System32 only, loaded on the first question.

#include "win32_accessible.h"
#include "win32_accessible_object.h"

#include "gui/accessibility.h"
#include "gui/window.h"

#include "win32_control.h"
#include "win32_scoped.h"
#include "win32_window.h"

#include <string>
#include <utility>

namespace gui::win32 {

namespace {

// GetProcAddress gives a generic function pointer; the detour through void(*)() tells the
// compiler that the change of type is meant.
template <class F> void Load(HMODULE module, const char* name, F& function) {
    function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

long ToMsaaRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::Text:
        return ROLE_SYSTEM_TEXT;
    case AccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Group:
        return ROLE_SYSTEM_GROUPING;
    case AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::Separator:
        return ROLE_SYSTEM_SEPARATOR;
    }
    return ROLE_SYSTEM_GRAPHIC;
}

// What the layer decides about one control, read when the object is asked for: the object is
// made anew for every request, and nothing here outlives the control's window in use.
struct Facts {
    HWND hwnd = nullptr;
    long role = 0;
    std::wstring name;    // empty: as the window's own object says
    HWND group = nullptr; // the group box the control sits in
    bool pressable = false;
};

class ControlAccessible final : public WrappedAccessible {
  public:
    ControlAccessible(Facts facts, IAccessible* inner)
        : WrappedAccessible(inner), facts_(std::move(facts)) {}

    // What the layer decides.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child))
            return inner().get_accRole(child, role);
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = facts_.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child) || facts_.name.empty())
            return inner().get_accName(child, name);
        return AsBstr(facts_.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        const AccessibilityApi& api = OleaccApi();
        if (!facts_.group || !api.objectFromWindow)
            return inner().get_accParent(parent);
        if (!parent)
            return E_POINTER;
        return api.objectFromWindow(facts_.group, static_cast<DWORD>(OBJID_CLIENT),
                                    __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        if (!IsSelf(child) || !facts_.pressable)
            return inner().get_accDefaultAction(child, out);
        return AsBstr(L"Press", out);
    }
    // The press waits for the message loop: the assistive program's call must not wait for
    // the modal box the press may open.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child) || !facts_.pressable)
            return inner().accDoDefaultAction(child);
        return ::PostMessageW(facts_.hwnd, kMsgAssistantPress, 0, 0) ? S_OK : E_FAIL;
    }

  private:
    Facts facts_;
};

} // namespace

const AccessibilityApi& OleaccApi() {
    static const AccessibilityApi api = [] {
        AccessibilityApi loaded;
        if (HMODULE oleacc =
                ::LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            Load(oleacc, "CreateStdAccessibleObject", loaded.createStdObject);
            Load(oleacc, "LresultFromObject", loaded.lresultFromObject);
            Load(oleacc, "ObjectFromLresult", loaded.objectFromLresult);
            Load(oleacc, "AccessibleObjectFromWindow", loaded.objectFromWindow);
        }
        return loaded;
    }();
    return api;
}

LRESULT Win32Control::accessibleObject(WPARAM wp, LPARAM lp) {
    const LRESULT own = onMessage(WM_GETOBJECT, wp, lp);
    if (static_cast<LONG>(lp) != OBJID_CLIENT)
        return own;
    const AccessibilityApi& api = OleaccApi();
    if (!api.createStdObject || !api.lresultFromObject || !api.objectFromLresult)
        return own;
    ComRef<IAccessible> inner;
    const HRESULT made = own > 0 ? api.objectFromLresult(own, __uuidof(IAccessible), wp,
                                                         reinterpret_cast<void**>(inner.put()))
                                 : api.createStdObject(hwnd_, OBJID_CLIENT, __uuidof(IAccessible),
                                                       reinterpret_cast<void**>(inner.put()));
    if (FAILED(made) || !inner.get())
        return 0;
    Facts facts{.hwnd = hwnd_,
                .role = ToMsaaRole(AccessibleRoleOf(owner_)),
                .name = Widen(AccessibleNameOf(owner_)),
                .pressable = PressableByAssistant(owner_)};
    if (!container().empty()) {
        for (const Win32Control* other : window_.controls()) {
            if (other->owner().Name() == container())
                facts.group = other->hwnd();
        }
    }
    auto* object = new ControlAccessible(std::move(facts), inner.get());
    // LresultFromObject keeps its own reference; a failure comes back as a negative HRESULT.
    const LRESULT answer = api.lresultFromObject(__uuidof(IAccessible), wp, object);
    object->Release();
    return answer > 0 ? answer : 0;
}

} // namespace gui::win32
