// Win32 backend: the multi-line text area, shown by the text view (win32_text_view.cpp).
// [x] vertical scroll bar, no horizontal one, lines not wrapped  [x] no length limit
// [x] exact text with "\r\n" breaks  [x] fast appends: buffered, shown at the next event, each
// costing its own length  [x] user edits and edit commands seen
// [x] selection hidden when unfocused  [x] a caret at the end follows appends, any other caret
// and the scroll position stay

#include "win32_message_loop.h"
#include "win32_text_control.h"
#include "win32_text_view.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
// The program's line breaks are "\r\n"; a lone "\n" is made one, so what the program reads back
// is what the view shows and what the user copies.
void AppendNormalized(std::wstring& to, std::wstring_view text) {
    for (wchar_t c : text) {
        if (c == L'\n' && (to.empty() || to.back() != L'\r'))
            to += L'\r';
        to += c;
    }
}

// The text of a long run is kept here exactly and handed to the control in one piece per
// frame (EM_REPLACESEL at the end), so each line costs only its own length.
class Win32TextArea final : public Win32TextControl, public DeferredUpdate {
  public:
    Win32TextArea(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32TextControl(window, owner, settings) {
        const DWORD style = WS_TABSTOP | WS_VSCROLL |
                            AlignStyle(settings.align, ES_LEFT, ES_CENTER, ES_RIGHT) |
                            (settings.visible ? WS_VISIBLE : 0);
        create(TextViewClass(), style, WS_EX_CLIENTEDGE, {});
        ::SendMessageW(hwnd_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
        setText(settings.text);
    }

    ~Win32TextArea() override { CancelFlush(*this); }
    Win32TextArea(const Win32TextArea&) = delete;
    Win32TextArea& operator=(const Win32TextArea&) = delete;

    std::string text() const override {
        syncFromControl();
        return Narrow(buffer_);
    }

    void setText(std::string_view text) override {
        CancelFlush(*this);
        buffer_.clear();
        AppendNormalized(buffer_, Widen(text));
        shown_ = buffer_.size();
        controlChanged_ = false;
        if (hwnd_) {
            ++updating_;
            ::SetWindowTextW(hwnd_, buffer_.c_str());
            --updating_;
        }
    }

    void appendText(std::string_view text) override {
        syncFromControl();
        const size_t before = buffer_.size();
        AppendNormalized(buffer_, Widen(text));
        if (buffer_.size() != before)
            ScheduleFlush(*this);
    }

    // The user's caret or selection stays where it is unless it was at the end, where it
    // follows the new text (which scrolls it into view); elsewhere the lines on screen stay too.
    void flush() override {
        if (!hwnd_ || shown_ >= buffer_.size())
            return;
        ++updating_;
        DWORD selStart = 0, selEnd = 0;
        ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                       reinterpret_cast<LPARAM>(&selEnd));
        const bool atEnd = selStart == shown_ && selEnd == shown_;
        const auto firstLine = ::SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0);
        ::SendMessageW(hwnd_, EM_SETSEL, shown_, static_cast<LPARAM>(shown_));
        ::SendMessageW(hwnd_, EM_REPLACESEL, FALSE,
                       reinterpret_cast<LPARAM>(buffer_.c_str() + shown_));
        if (!atEnd) {
            ::SendMessageW(hwnd_, EM_SETSEL, selStart, selEnd);
            const auto nowFirst = ::SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0);
            ::SendMessageW(hwnd_, EM_LINESCROLL, 0, firstLine - nowFirst);
        }
        --updating_;
        shown_ = buffer_.size();
    }

    void selectAll() override {
        flush();
        Win32TextControl::selectAll();
    }

    void onCommand(UINT code) override {
        if (code == EN_CHANGE && !updating_)
            controlChanged_ = true;
    }

  protected:
    // Whatever the user does with the area, or reads from it, sees the appended text.
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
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
            if (!updating_)
                flush();
            break;
        default:
            break;
        }
        return callDefault(msg, wp, lp);
    }

  private:
    // After the user has edited the area its text is the one to build on.
    void syncFromControl() const {
        if (!controlChanged_ || !hwnd_)
            return;
        controlChanged_ = false;
        ++updating_;
        buffer_.assign(static_cast<size_t>(::GetWindowTextLengthW(hwnd_)) + 1, L'\0');
        const int length =
            ::GetWindowTextW(hwnd_, buffer_.data(), static_cast<int>(buffer_.size()));
        buffer_.resize(static_cast<size_t>(length > 0 ? length : 0));
        --updating_;
        shown_ = buffer_.size();
    }

    mutable std::wstring buffer_;
    mutable size_t shown_ = 0; // how much of buffer_ the control holds
    mutable bool controlChanged_ = false;
    mutable int updating_ = 0;
};
} // namespace

std::unique_ptr<Win32Control> MakeTextArea(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32TextArea>(w, o, s);
}

} // namespace gui::win32
