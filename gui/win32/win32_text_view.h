#pragma once

#include "gui/text_model.h"

#include "win32_api.h"
#include "win32_window_proc.h"

#include <string>
#include <string_view>

namespace gui::win32 {

// The model's UTF-16 and the system's wide text are the same code units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::u16string_view AsUtf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// The window class of the text view, registered on first use: a multi-line text window whose
// cost for appended text is the length of that text alone. Its owner (the text area) talks to
// it through TextView; outside tools, the edit commands and screen readers through the messages
// of an EDIT control that read and select (text, selection, lines, undo, clipboard, font,
// read-only), and it notifies its parent as that control does.
const wchar_t* TextViewClass();

// The answer to WM_GETOBJECT for a text view's client area: an accessible object that presents
// it as editable text, as the system does for an edit control. 0 when
// asked for another part, or when the system cannot make one (the default answer then).
LRESULT TextViewAccessibleObject(HWND hwnd, WPARAM wp, LPARAM lp);

//--- The text view: the text itself and what is on screen. Made by its owner and handed to
// CreateWindowExW as the creation parameter of a TextViewClass() window.
class TextView {
  public:
    TextView() = default;
    ~TextView();
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    // The view of a TextViewClass() window; null for any other window.
    static const TextView* FromHwnd(HWND hwnd);

    // The whole text, appended text not yet shown included, in UTF-8.
    std::string textUtf8() const { return model_.wholeTextUtf8(); }
    // Replaces the whole text at once: the caret at the start, the first line on top.
    void setText(std::wstring_view text);
    void setTextUtf8(std::string_view text);
    // The program's text, kept aside until showAppended; costs the appended length alone.
    void appendUtf8(std::string_view text) { model_.appendUtf8(text); }
    void showAppended();
    // How much of the text is on screen (the rest is still appended, not shown).
    size_t shownLength() const { return model_.size(); }

  private:
    friend class WindowProcOf<TextView>;
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

    // Editing (win32_text_view.cpp).
    LRESULT onSetText(const wchar_t* text);
    LRESULT onGetText(size_t capacity, wchar_t* buffer) const;
    LRESULT onGetSel(DWORD* start, DWORD* end) const;
    void onSetSel(WPARAM start, LPARAM end);
    void replaceByUser(std::wstring_view with, TextModel::Undo undo);
    void afterChange();
    void afterNewText();
    void notify(WORD code) const;
    bool readOnly() const;
    void onFont(HFONT font, bool redraw);
    void onFocus(bool gained);
    void makeCaret();

    // Clipboard (win32_text_view_clipboard.cpp).
    void copy() const;
    void cut();
    void paste();
    void clear();

    // Layout, scrolling and painting (win32_text_view_paint.cpp).
    void measureFont();
    // The rows the model scrolls by, as many as fit the text rectangle.
    void fitPage();
    int visibleLines() const { return static_cast<int>(model_.pageLines()); }
    void scrollTo(size_t topLine);
    void scrollCaretIntoView();
    void updateScrollBar();
    void placeCaret();
    void onVScroll(WORD code);
    void onMouseWheel(short delta);
    void onSize();
    void paint();
    RECT textRect() const;
    // The x of each caret stop of the line, relative to the line's left edge.
    std::vector<int> extentsOf(HDC dc, std::wstring_view line) const;
    void drawLine(HDC dc, int left, int y, const RECT& clip, std::wstring_view text,
                  const std::vector<int>* ext) const;
    int lineLeft(int lineWidth) const; // the line's left edge in client coordinates
    int xOf(size_t pos) const;
    size_t posAt(POINT pt) const;
    size_t posInLineAt(size_t line, int x) const;

    // Keyboard, mouse and the context menu (win32_text_view_input.cpp).
    LRESULT onKeyDown(WPARAM vk);
    LRESULT onChar(wchar_t ch);
    void moveCaret(size_t to, bool extend, bool keepGoalX = false);
    void onButtonDown(POINT pt, bool doubleClick, bool shift);
    void onMouseMove(POINT pt);
    void stopDragging();
    void onDragTimer();
    void onContextMenu(POINT screen);

    static constexpr UINT_PTR kDragTimer = 1;
    static constexpr int kTabStopChars = 8;

    HWND hwnd_ = nullptr;
    TextModel model_; // the text, its lines, the selection and the line on top
    HFONT font_ = nullptr;
    int lineHeight_ = 16;
    int margin_ = 2;
    int averageWidth_ = 7;
    int xOffset_ = 0; // how far the text is scrolled to the left, in pixels
    int goalX_ = -1;  // the x that Up and Down keep to, -1 when none
    bool focused_ = false;
    bool dragging_ = false;
    POINT lastMouse_{};     // where the held mouse last moved to
    SCROLLINFO shownBar_{}; // the scroll bar as last set
    int wheelRest_ = 0;     // wheel movement not yet turned into lines
};

} // namespace gui::win32
