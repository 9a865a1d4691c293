#pragma once

#include "gui/keys.h"
#include "gui/window.h"

#include "win32_api.h"
#include "win32_dpi.h"
#include "win32_menu.h"
#include "win32_window_proc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gui::win32 {

class Win32Control;

// A top-level window of the program. Its window procedure forwards each message it handles to
// one member; control notifications go to the control object by control id.
class Win32Window final : public NativeWindow {
  public:
    Win32Window(Window& owner, const WindowSettings& settings);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void show() override;
    void hide() override;
    bool visible() const override;
    bool active() const override;
    void refreshMenuBar() override;

    HWND hwnd() const { return hwnd_; }
    Window& owner() const { return owner_; }
    UINT dpi() const { return fonts_->dpi(); }
    HFONT font(int emHeight, bool bold) { return fonts_->get(emHeight, bold); }
    COLORREF backgroundColor() const { return background_; }
    HBRUSH backgroundBrush() const { return backgroundBrush_.get(); }
    const MenuSet* menus() const { return menus_.get(); }

    int addControl(Win32Control& control); // gives the control's id
    void removeControl(Win32Control& control);
    Win32Control* controlFromHwnd(HWND hwnd) const;
    const std::vector<Win32Control*>& controls() const { return controls_; }
    std::vector<Win32Control*> radioGroup(const Win32Control& radio) const;

    // Focus moves that the program or the keyboard make, not the mouse.
    void focusControl(HWND control);
    bool movingFocus() const { return movingFocus_ > 0; }

    static Win32Window* FromHwnd(HWND hwnd);
    // The window's part of the message loop, before TranslateMessage; true when consumed.
    static bool PreTranslate(MSG& msg);

  private:
    friend class WindowProcOf<Win32Window>;
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void onCommand(WPARAM wp, LPARAM lp);
    LRESULT onNotify(const NMHDR& header);
    LRESULT onCtlColor(UINT msg, HDC dc, HWND control);
    void onActivate(bool activating);
    void onClose();
    void onInitMenuPopup();
    void onMenuCommand(UINT id);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void onEraseBackground(HDC dc);

    bool preTranslate(MSG& msg);
    bool onKeyDownMessage(const MSG& msg);
    bool onCharMessage(const MSG& msg);
    bool onMouseDownMessage(const MSG& msg);
    bool handleKey(const KeyPress& press);

    void applyContentSize();

    Window& owner_;
    int width_;
    int height_;
    bool wantsMenuBar_;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    COLORREF background_;
    UniqueBrush backgroundBrush_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<MenuSet> menus_;
    HWND hwnd_ = nullptr;
    HWND savedFocus_ = nullptr;
    std::vector<Win32Control*> controls_;
    int nextControlId_ = 100;
    int movingFocus_ = 0;
    wchar_t highSurrogate_ = 0; // the first half of a character typed as a surrogate pair
};

Win32Window& NativeOf(Window& window);

} // namespace gui::win32
