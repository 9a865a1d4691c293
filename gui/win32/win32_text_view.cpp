// Win32 backend: the text view, a multi-line text window of our own for the output area.
// Not yet: EM_REPLACESEL, EM_LINESCROLL, EM_SCROLLCARET, EM_SETLIMITTEXT (its owner uses TextView;
// no length limit).

#include "win32_text_view.h"

#include <algorithm>

namespace gui::win32 {

namespace {
// Runs the text view's message handling: handle() answers messages from the shared TextModel,
// which holds the text, selection, undo and line positions, or passes them to the input, clipboard
// and paint methods. Text the program appends waits in the model until showAppended, which
// handle() calls first for messages that depend on it. User edits go through replaceByUser and
// then afterChange, which brings scrolling, caret and scroll bar up to date before the parent is
// told. The font must be measured before the page is fitted and the scroll bar set.
constexpr const wchar_t* kTextViewClassName = L"VardelumeTextView";

// Whatever the user does with the view, or reads from it, sees the appended text first.
bool ShowsAppendedFirst(UINT msg) {
    // WM_GETTEXTLENGTH and WM_GETTEXT are both here, so a caller that sizes its buffer by the
    // first gets a text of that length from the second.
    switch (msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_SETFOCUS:
    case WM_PAINT:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETSEL:
        return true;
    default:
        return false;
    }
}

// A position as EM_SETSEL and EM_GETSEL carry it: 32 bits, -1 meaning "none" or "the end".
DWORD Low32(WPARAM value) {
    // Callers may widen -1 with or without its sign: 0xFFFFFFFFFFFFFFFF and 0x00000000FFFFFFFF
    // both come out as 0xFFFFFFFF, so one comparison finds either.
    return static_cast<DWORD>(value & 0xFFFFFFFFu);
}
} // namespace

const wchar_t* TextViewClass() {
    // The local static runs the registration on the first call only; later calls just return the
    // name.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK, and a double click would arrive
        // as two plain presses.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &WindowProcOf<TextView>::Proc;
        wc.hInstance = Instance();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
        wc.lpszClassName = kTextViewClassName;
        return ::RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    return kTextViewClassName;
}

// The owner lets the view go before its window: messages still on their way find no view.
TextView::~TextView() {
    WindowProcOf<TextView>::Detach(*this);
}

const TextView* TextView::FromHwnd(HWND hwnd) {
    wchar_t name[32] = {};
    // The class is checked before the user data is read, since another window's user data would be
    // cast to a view it isn't. A name longer than the buffer is cut at 31 characters and can't
    // match.
    if (!hwnd || !::GetClassNameW(hwnd, name, 32) || ::lstrcmpW(name, kTextViewClassName) != 0)
        return nullptr;
    return reinterpret_cast<const TextView*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT TextView::handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (model_.hasAppended() && ShowsAppendedFirst(msg))
        showAppended();
    switch (msg) {
    case WM_CREATE: {
        // The initial text goes straight into the model, so the parent gets no EN_CHANGE while the
        // window is being created.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
        model_.setText(AsUtf16(create->lpszName ? create->lpszName : L""));
        measureFont();
        fitPage();
        updateScrollBar();
        return 0;
    }
    case WM_SETTEXT:
        return onSetText(reinterpret_cast<const wchar_t*>(lp));
    case WM_GETTEXT:
        return onGetText(static_cast<size_t>(wp), reinterpret_cast<wchar_t*>(lp));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(model_.size());
    case EM_GETSEL:
        return onGetSel(reinterpret_cast<DWORD*>(wp), reinterpret_cast<DWORD*>(lp));
    case EM_SETSEL:
        onSetSel(wp, lp);
        return 0;
    case EM_CANUNDO:
        return model_.canUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        // With nothing to undo the view stays as it is and the parent hears nothing.
        if (!model_.undo())
            return FALSE;
        goalX_ = -1;
        afterChange();
        return TRUE;
    case WM_CUT:
        cut();
        return 0;
    case WM_COPY:
        copy();
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_CLEAR:
        clear();
        return 0;
    case WM_SETFONT:
        onFont(reinterpret_cast<HFONT>(wp), LOWORD(lp) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(model_.lineCount());
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(model_.topLine());
    case EM_LINEFROMCHAR: {
        const DWORD pos = Low32(wp);
        // -1 asks for the line where the selection starts; a position past the end gives the last
        // line.
        return static_cast<LRESULT>(model_.lineOf(
            pos == 0xFFFFFFFFu ? model_.selStart() : std::min<size_t>(pos, model_.size())));
    }
    case EM_LINEINDEX: {
        const DWORD line = Low32(wp);
        // -1 asks for the line holding the caret; a line number past the last one is answered with
        // -1.
        const size_t at = line == 0xFFFFFFFFu ? model_.lineOf(model_.caret()) : line;
        return at < model_.lineCount() ? static_cast<LRESULT>(model_.lineStart(at)) : -1;
    }
    case EM_LINELENGTH: {
        // The parameter is a character position, not a line number: the answer is the length of
        // the line containing it.
        const size_t line = model_.lineOf(std::min<size_t>(Low32(wp), model_.size()));
        return static_cast<LRESULT>(model_.lineEnd(line) - model_.lineStart(line));
    }
    case EM_SETREADONLY: {
        // The style bit is the only record of the read-only state; readOnly() reads it back before
        // each user edit.
        const LONG_PTR style = ::GetWindowLongPtrW(hwnd_, GWL_STYLE);
        ::SetWindowLongPtrW(hwnd_, GWL_STYLE, wp ? (style | ES_READONLY) : (style & ~ES_READONLY));
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        return TRUE;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        const auto* message = reinterpret_cast<const MSG*>(lp);
        // A dialog passes the key it is about to handle. Claiming Enter brings it here instead of
        // to the default button, while Tab and Escape stay with the dialog.
        if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_ENABLE:
    case WM_STYLECHANGED:
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case WM_SETFOCUS:
        onFocus(true);
        return 0;
    case WM_KILLFOCUS:
        onFocus(false);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting covers everything
    case WM_PAINT:
        paint();
        return 0;
    case WM_SIZE:
        onSize();
        return 0;
    case WM_VSCROLL:
        onVScroll(LOWORD(wp));
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is signed: a notch towards the user, -120, arrives as 65416 and needs the
        // cast to short.
        onMouseWheel(static_cast<short>(HIWORD(wp)));
        return 0;
    case WM_KEYDOWN:
        return onKeyDown(wp);
    case WM_CHAR:
        return onChar(static_cast<wchar_t>(wp));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))},
                     msg == WM_LBUTTONDBLCLK, (wp & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE:
        // A held mouse can be left of or above the client area; x = -5 arrives as 65531, and the
        // cast restores it.
        onMouseMove({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
        return 0;
    case WM_LBUTTONUP:
        stopDragging();
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture ends a drag even if no button release arrives.
        if (dragging_) {
            dragging_ = false;
            ::KillTimer(hwnd_, kDragTimer);
        }
        return 0;
    case WM_TIMER:
        onDragTimer();
        return 0;
    case WM_CONTEXTMENU:
        // These are screen coordinates; the keyboard sends (-1, -1), which the signed casts
        // preserve.
        onContextMenu({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = TextViewAccessibleObject(hwnd_, wp, lp))
            return object;
        break;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT TextView::onSetText(const wchar_t* text) {
    setText(text ? text : L"");
    return TRUE;
}

LRESULT TextView::onGetText(size_t capacity, wchar_t* buffer) const {
    if (capacity == 0 || !buffer)
        return 0;
    // The capacity includes the terminator: with room for 5 and a text of 10, 4 characters are
    // copied and 4 is returned.
    const size_t n = std::min(capacity - 1, model_.size());
    std::copy_n(AsWide(model_.text()).data(), n, buffer);
    buffer[n] = L'\0';
    return static_cast<LRESULT>(n);
}

LRESULT TextView::onGetSel(DWORD* start, DWORD* end) const {
    const size_t first = model_.selStart();
    const size_t last = model_.selEnd();
    if (start)
        *start = static_cast<DWORD>(first);
    if (end)
        *end = static_cast<DWORD>(last);
    // The result packs both positions into 16 bits each. A selection from 10 to 70000 doesn't fit
    // and returns -1, but the pointers still receive the full values.
    if (first > 0xFFFF || last > 0xFFFF)
        return -1;
    return MAKELONG(first, last);
}

// A start of -1 keeps the caret and drops the selection; positions past the end mean the end.
void TextView::onSetSel(WPARAM start, LPARAM end) {
    const bool hadSelection = model_.hasSelection();
    // Only the start is tested for -1. Select all sends 0 and -1, so its end becomes 0xFFFFFFFF,
    // which is past the end of the text.
    if (Low32(start) == 0xFFFFFFFFu)
        model_.select(model_.caret(), model_.caret());
    else
        model_.select(Low32(start), Low32(static_cast<WPARAM>(end)));
    goalX_ = -1;
    scrollCaretIntoView();
    placeCaret();
    // Moving a bare caret changes no highlight, so it needs no repaint here.
    if (hadSelection || model_.hasSelection())
        ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// What the user types or pastes; nothing in a read-only view.
void TextView::replaceByUser(std::wstring_view with, TextModel::Undo undo) {
    // Empty text still deletes a selection; with no selection it would change nothing, so no
    // EN_CHANGE is sent.
    if (readOnly() || (with.empty() && !model_.hasSelection()))
        return;
    model_.replaceSelection(AsUtf16(with), undo);
    goalX_ = -1;
    afterChange();
}

// After every change of the text: the lines on screen, the scroll bar, the caret, and the
// parent hears of it.
void TextView::afterChange() {
    // Scrolling comes first because the caret's place on screen depends on the top line.
    scrollCaretIntoView();
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    // SendMessage runs the parent's handler before returning, so the view must already be
    // consistent in case the handler calls back into it.
    notify(EN_CHANGE);
}

void TextView::notify(WORD code) const {
    if (HWND parent = ::GetParent(hwnd_))
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), code),
                       reinterpret_cast<LPARAM>(hwnd_));
}

bool TextView::readOnly() const {
    return (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY) != 0;
}

void TextView::onFont(HFONT font, bool redraw) {
    font_ = font;
    measureFont();
    fitPage();
    updateScrollBar();
    // A caret's height is fixed when it is created, so a new line height needs a new caret;
    // without the focus there is none to replace.
    if (focused_) {
        ::DestroyCaret();
        makeCaret();
    }
    scrollCaretIntoView();
    if (redraw)
        ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// The caret lives while the view has the focus; the selection shows only then.
void TextView::onFocus(bool gained) {
    focused_ = gained;
    if (gained) {
        makeCaret();
    } else {
        stopDragging();
        ::DestroyCaret();
    }
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    notify(gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void TextView::makeCaret() {
    UINT width = 1;
    // A width of 0 would make CreateCaret use the system's border width, so 1 pixel stands in when
    // the setting is 0 or can't be read.
    if (!::SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0) || width == 0)
        width = 1;
    ::CreateCaret(hwnd_, nullptr, static_cast<int>(width), lineHeight_);
    // A new caret is hidden until ShowCaret, so it is positioned before it can be seen.
    placeCaret();
    ::ShowCaret(hwnd_);
}

} // namespace gui::win32
