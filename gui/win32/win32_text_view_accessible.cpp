// Win32 backend: what the text view tells screen readers and other assistive programs.
// [x] editable text (ROLE_SYSTEM_TEXT) whose value is the whole text  [x] read-only state
// [x] named after the caption just above it, as the system names an edit control
// [x] place, focus, parent and navigation from the system's object for any window

#include "win32_accessible.h"
#include "win32_scoped.h"
#include "win32_text_view.h"

#include <atomic>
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

HRESULT AsBstr(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// COM interfaces have no virtual destructor: the object is deleted only by its own Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The system's object for a plain window knows the view's place, focus, parent and siblings;
// what makes it text (role, value, name, read-only) is answered here.
class Accessible final : public IAccessible {
  public:
    Accessible(HWND view, IAccessible* standard) : view_(view), standard_(standard) {
        standard_->AddRef();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out)
            return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: clients of IAccessible call its methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count)
            *count = 0;
        return count ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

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
        const HRESULT hr = standard_->get_accState(child, state);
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

    // The rest as for any window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return standard_->get_accDescription(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return standard_->get_accHelp(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return standard_->get_accKeyboardShortcut(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return standard_->get_accFocus(out);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return standard_->get_accSelection(out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return standard_->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        return standard_->accHitTest(x, y, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    ~Accessible() { standard_->Release(); }

    HWND view_;
    IAccessible* standard_;
    std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop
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
