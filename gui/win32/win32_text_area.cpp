// Win32 backend: the multi-line text area, shown by the text view (win32_text_view.cpp).

#include "win32_message_loop.h"
#include "win32_text_control.h"
#include "win32_text_view.h"
#include "win32_window.h"

namespace gui::win32 {

namespace {
// The text lives in the view alone; the area hands it the program's text and appends, and
// shows the appends once a frame.
class Win32TextArea final : public Win32TextControl, public DeferredUpdate {
  public:
    Win32TextArea(Win32Window& window, Control& owner, const ControlSettings& settings)
        : Win32TextControl(window, owner, settings) {
        const DWORD style = WS_TABSTOP | WS_VSCROLL |
                            AlignStyle(settings.align, ES_LEFT, ES_CENTER, ES_RIGHT) |
                            (settings.visible ? WS_VISIBLE : 0);
        create(TextViewClass(), style, WS_EX_CLIENTEDGE, {}, false, &view_);
        setText(settings.text);
    }

    ~Win32TextArea() override { CancelFlush(*this); }
    Win32TextArea(const Win32TextArea&) = delete;
    Win32TextArea& operator=(const Win32TextArea&) = delete;

    std::string text() const override { return view_.textUtf8(); }

    void setText(std::string_view text) override {
        CancelFlush(*this);
        view_.setTextUtf8(text);
    }

    void appendText(std::string_view text) override {
        if (text.empty())
            return;
        view_.appendUtf8(text);
        ScheduleFlush(*this);
    }

    void flush() override { view_.showAppended(); }

    void selectAll() override {
        flush();
        Win32TextControl::selectAll();
    }

  private:
    TextView view_;
};
} // namespace

std::unique_ptr<Win32Control> MakeTextArea(Win32Window& w, Control& o, const ControlSettings& s) {
    return std::make_unique<Win32TextArea>(w, o, s);
}

} // namespace gui::win32
