// Win32 backend: what the text view tells screen readers and other assistive programs.

#include "win32_accessible.h"
#include "win32_accessible_object.h"
#include "win32_scoped.h"
#include "win32_text_view.h"

#include <climits>
#include <string>

namespace gui::win32 {

namespace {

std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The caption a sighted user reads as the view's name: the nearest visible label that ends
// above the view and overlaps it horizontally. Empty when there is none.
std::wstring CaptionAbove(HWND view) {
    RECT mine{};
    ::GetWindowRect(view, &mine);
    HWND best = nullptr;
    LONG bestGap = LONG_MAX;
    for (HWND sibling = ::GetWindow(::GetParent(view), GW_CHILD); sibling;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        ::GetClassNameW(sibling, kind, 16);
        RECT r{};
        if (sibling == view || !::IsWindowVisible(sibling) || ::lstrcmpiW(kind, L"Static") != 0 ||
            !::GetWindowRect(sibling, &r))
            continue;
        const LONG gap = mine.top - r.bottom;
        if (gap >= 0 && gap < bestGap && r.right > mine.left && r.left < mine.right) {
            best = sibling;
            bestGap = gap;
        }
    }
    return best ? WindowText(best) : std::wstring();
}

// The system's object for a plain window knows the view's place, focus, parent and siblings;
// what makes it text (role, value, name, read-only) is answered here.
class Accessible final : public WrappedAccessible {
  public:
    Accessible(HWND view, IAccessible* standard) : WrappedAccessible(standard), view_(view) {}

    // What makes the view text.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        return ::IsWindow(view_) ? AsBstr(WindowText(view_), value) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child))
            return E_INVALIDARG;
        const std::wstring caption = ::IsWindow(view_) ? CaptionAbove(view_) : std::wstring();
        if (caption.empty()) {
            if (name)
                *name = nullptr;
            return S_FALSE;
        }
        return AsBstr(caption, name);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT hr = inner().get_accState(child, state);
        if (SUCCEEDED(hr) && state->vt == VT_I4 && IsSelf(child) &&
            (::GetWindowLongPtrW(view_, GWL_STYLE) & ES_READONLY))
            state->lVal |= STATE_SYSTEM_READONLY;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count)
            return E_POINTER;
        *count = 0; // the text has no parts of its own
        return S_OK;
    }
    // The value is the program's to set.
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    HWND view_;
};
} // namespace

LRESULT TextViewAccessibleObject(HWND hwnd, WPARAM wp, LPARAM lp) {
    if (static_cast<LONG>(lp) != OBJID_CLIENT)
        return 0;
    const AccessibilityApi& api = OleaccApi();
    if (!api.createStdObject || !api.lresultFromObject)
        return 0;
    ComRef<IAccessible> standard;
    if (FAILED(api.createStdObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                   reinterpret_cast<void**>(standard.put()))) ||
        !standard.get())
        return 0;
    auto* object = new Accessible(hwnd, standard.get());
    // LresultFromObject keeps its own reference; a failure comes back as a negative HRESULT,
    // and the default answer is the better one then.
    const LRESULT answer = api.lresultFromObject(__uuidof(IAccessible), wp, object);
    object->Release();
    return answer > 0 ? answer : 0;
}

} // namespace gui::win32
