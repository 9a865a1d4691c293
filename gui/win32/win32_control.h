#pragma once

#include "gui/control.h"
#include "gui/control_kinds.h"
#include "gui/dispatch.h"

#include "win32_api.h"
#include "win32_window_proc.h"

#include <memory>
#include <optional>
#include <string>

namespace gui::win32 {

class Win32Window;

//--- Control: what every kind shares. Each kind lives in its own win32_<kind>.cpp.
class Win32Control : public NativeControl {
  public:
    ~Win32Control() override;
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    bool visible() const override;
    void setVisible(bool visible) override;
    std::string text() const override;
    void setText(std::string_view text) override;
    void appendText(std::string_view text) override;
    bool value() const override { return false; }
    void setValue(bool) override {}
    void setFocus() override;
    bool hasFocus() const override;

    HWND hwnd() const { return hwnd_; }
    int id() const { return id_; }
    Control& owner() const { return owner_; }
    ControlKind kind() const { return kind_; }
    const std::string& container() const { return owner_.Container(); }
    int tabIndex() const { return owner_.TabIndex(); }
    bool isTextControl() const { return KindHoldsText(kind_); }

    // Notifications routed by the window.
    virtual void onCommand(UINT code) { (void)code; }
    virtual LRESULT onNotify(const NMHDR&) { return 0; }
    // Colours for WM_CTLCOLOR*; null leaves the window's choice.
    virtual HBRUSH onCtlColor(HDC dc);
    // Position, size and font for the window's current DPI.
    void applyLayout();

  protected:
    Win32Control(Win32Window& window, Control& owner, const ControlSettings& settings);
    // Makes the native control; `ownClass` marks the backend's own window classes.
    void create(const wchar_t* className, DWORD style, DWORD exStyle, std::string_view text,
                bool ownClass = false, void* windowObject = nullptr);
    virtual LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) { return callDefault(msg, wp, lp); }
    LRESULT callDefault(UINT msg, WPARAM wp, LPARAM lp);
    // A button's messages, with pointer tracking of our own before the button's
    // (win32_pointer_tracking.cpp).
    LRESULT withGentlePointerTracking(UINT msg, WPARAM wp, LPARAM lp);
    // Runs a program handler through the dispatch guard.
    template <class F> void raise(F&& handler) { gui::Dispatch(std::forward<F>(handler)); }
    static DWORD AlignStyle(Align align, DWORD left, DWORD center, DWORD right);
    // The font size the control shows at the window's DPI; labels step it down to fit.
    virtual int layoutFontSize() const { return fontSize_; }
    int fontSize() const { return fontSize_; }
    bool bold() const { return bold_; }
    const Rect& bounds() const { return bounds_; }
    // The backend's own window classes (canvas, rectangle), registered on first use.
    static const wchar_t* RegisterOwnClass(const wchar_t* name);

    Win32Window& window_;
    Control& owner_;
    HWND hwnd_ = nullptr;
    std::optional<COLORREF> textColor_;
    std::optional<COLORREF> backColor_;
    UniqueBrush backBrush_;

  private:
    friend class WindowProcOf<Win32Control>;
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    // The answer to WM_GETOBJECT: what screen readers are told (win32_accessible.cpp).
    LRESULT accessibleObject(WPARAM wp, LPARAM lp);

    ControlKind kind_;
    Rect bounds_;
    int fontSize_;
    bool bold_;
    int id_ = 0;
    bool ownClass_ = false;
};

std::unique_ptr<Win32Control> MakePushButton(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeRadioButton(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeGroupBox(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeTextField(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeTextArea(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeLabel(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeRectangle(Win32Window& w, Control& o, const ControlSettings& s);
std::unique_ptr<Win32Control> MakeCanvas(Win32Window& w, Control& o, const ControlSettings& s,
                                         Picture backdrop);

// Radio buttons: selection as the user makes it (exclusion and the action).
void SelectRadioByUser(Win32Control& radio);

// The backend's control behind a layer control.
Win32Control& NativeOf(Control& control);

} // namespace gui::win32
