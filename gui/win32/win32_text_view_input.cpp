// Win32 backend: the text view's keyboard, mouse and context menu.

#include "win32_text_view.h"

#include "win32_keys.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace gui::win32 {

namespace {
constexpr UINT kDragTickMs = 50;

// The caret keys' Windows names.
std::optional<CaretKey> CaretKeyOf(WPARAM vk) {
    switch (vk) {
    case VK_LEFT:
        return CaretKey::Left;
    case VK_RIGHT:
        return CaretKey::Right;
    case VK_UP:
        return CaretKey::Up;
    case VK_DOWN:
        return CaretKey::Down;
    case VK_PRIOR:
        return CaretKey::PageUp;
    case VK_NEXT:
        return CaretKey::PageDown;
    case VK_HOME:
        return CaretKey::Home;
    case VK_END:
        return CaretKey::End;
    default:
        return std::nullopt;
    }
}
} // namespace

// Without Shift the selection collapses to the new caret.
void TextView::moveCaret(size_t to, bool extend, bool keepGoalX) {
    const bool hadSelection = model_.hasSelection();
    model_.select(extend ? model_.anchor() : to, to);
    if (!keepGoalX)
        goalX_ = -1;
    scrollCaretIntoView();
    placeCaret();
    if (hadSelection || model_.hasSelection())
        ::InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT TextView::onKeyDown(WPARAM vk) {
    const bool shift = KeyIsDown(VK_SHIFT);
    const bool ctrl = KeyIsDown(VK_CONTROL);
    if (const auto key = CaretKeyOf(vk)) {
        const CaretMove move = model_.moveFor(*key, ctrl, shift);
        if (move.top)
            scrollTo(*move.top);
        if (!move.line) {
            moveCaret(move.to, move.extend);
            return 0;
        }
        // Up and down keep to the x where they started, as far as the lines reach.
        if (goalX_ < 0)
            goalX_ = xOf(model_.caret()) + xOffset_;
        moveCaret(posInLineAt(*move.line, goalX_ - xOffset_), move.extend, true);
        return 0;
    }
    switch (vk) {
    case VK_DELETE:
        if (shift && !ctrl) {
            cut();
        } else if (!readOnly() && model_.deleteForward()) {
            goalX_ = -1;
            afterChange();
        }
        return 0;
    case VK_INSERT:
        if (shift && !ctrl)
            paste();
        else if (ctrl && !shift)
            copy();
        return 0;
    default:
        return ::DefWindowProcW(hwnd_, WM_KEYDOWN, vk, 0);
    }
}

// Ctrl+letter chords arrive as their control characters.
LRESULT TextView::onChar(wchar_t ch) {
    switch (ch) {
    case 0x01: // Ctrl+A
        onSetSel(0, -1);
        return 0;
    case 0x03: // Ctrl+C
        copy();
        return 0;
    case 0x16: // Ctrl+V
        paste();
        return 0;
    case 0x18: // Ctrl+X
        cut();
        return 0;
    case 0x1A: // Ctrl+Z
        if (!readOnly() && model_.undo()) {
            goalX_ = -1;
            afterChange();
        }
        return 0;
    case L'\b':
        if (!readOnly() && model_.deleteBackward()) {
            goalX_ = -1;
            afterChange();
        }
        return 0;
    case L'\r':
        replaceByUser(L"\r\n", TextModel::Undo::Typing);
        return 0;
    default:
        break;
    }
    if (ch < 0x20 || ch == 0x7F)
        return 0;
    replaceByUser(std::wstring_view(&ch, 1), TextModel::Undo::Typing);
    return 0;
}

// The press places the caret (or extends the selection with Shift, or takes the word on a
// double-click) and holds the mouse until the button is released.
void TextView::onButtonDown(POINT pt, bool doubleClick, bool shift) {
    if (::GetFocus() != hwnd_)
        ::SetFocus(hwnd_);
    const size_t pos = posAt(pt);
    if (doubleClick) {
        const auto [first, last] = model_.wordAt(pos);
        model_.select(first, last);
        goalX_ = -1;
        scrollCaretIntoView();
        placeCaret();
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    } else {
        moveCaret(pos, shift);
    }
    dragging_ = true;
    lastMouse_ = pt;
    ::SetCapture(hwnd_);
    ::SetTimer(hwnd_, kDragTimer, kDragTickMs, nullptr);
}

// Past the top or bottom edge the caret's line lies off screen, so following it scrolls.
void TextView::onMouseMove(POINT pt) {
    if (!dragging_)
        return;
    lastMouse_ = pt;
    const size_t pos = posAt(pt);
    if (pos != model_.caret())
        moveCaret(pos, true);
}

void TextView::stopDragging() {
    if (!dragging_)
        return;
    dragging_ = false;
    ::KillTimer(hwnd_, kDragTimer);
    if (::GetCapture() == hwnd_)
        ::ReleaseCapture();
}

// A mouse held still beyond an edge goes on scrolling.
void TextView::onDragTimer() {
    if (!dragging_)
        return;
    const POINT pt = lastMouse_;
    const RECT r = textRect();
    if (pt.y < r.top || pt.y >= r.bottom || pt.x < r.left || pt.x >= r.right)
        onMouseMove(pt);
}

// The choice goes through the view's own messages, as it would from the keyboard.
void TextView::onContextMenu(POINT screen) {
    if (::GetFocus() != hwnd_)
        ::SetFocus(hwnd_);
    if (screen.x == -1 && screen.y == -1) { // from the keyboard: at the caret
        const size_t line = model_.lineOf(model_.caret());
        const long row = static_cast<long>(line) - static_cast<long>(model_.topLine());
        screen = {xOf(model_.caret()),
                  textRect().top +
                      std::clamp(row, 0L, static_cast<long>(visibleLines())) * lineHeight_ +
                      lineHeight_};
        ::ClientToScreen(hwnd_, &screen);
    }
    const UniqueMenu menu(::CreatePopupMenu());
    if (!menu)
        return;
    const bool editable = !readOnly();
    const bool selection = model_.hasSelection();
    // The edit control's own menu; each item is the message that does its work. No text: a
    // separator.
    struct Item {
        const wchar_t* text;
        bool enabled;
        UINT msg;
        LPARAM lp;
    };
    const Item items[] = {
        {L"&Undo", editable && model_.canUndo(), WM_UNDO, 0},
        {nullptr, false, 0, 0},
        {L"Cu&t", editable && selection, WM_CUT, 0},
        {L"&Copy", selection, WM_COPY, 0},
        {L"&Paste", editable && ::IsClipboardFormatAvailable(CF_UNICODETEXT), WM_PASTE, 0},
        {L"&Delete", editable && selection, WM_CLEAR, 0},
        {nullptr, false, 0, 0},
        {L"Select &All", model_.size() > 0 && !model_.selectsAll(), EM_SETSEL, -1},
    };
    UINT id = 0;
    for (const Item& item : items) {
        ++id; // 0 is "nothing chosen"
        if (!item.text)
            ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu.get(), item.enabled ? UINT{MF_STRING} : UINT{MF_STRING | MF_GRAYED},
                          id, item.text);
    }
    const auto chosen = static_cast<size_t>(
        ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x,
                         screen.y, 0, hwnd_, nullptr));
    if (chosen >= 1 && chosen <= std::size(items) && items[chosen - 1].text)
        ::SendMessageW(hwnd_, items[chosen - 1].msg, 0, items[chosen - 1].lp);
}

} // namespace gui::win32
