#pragma once

#include "gui/control_settings.h"
#include "gui/native.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gui {

class Window;

// One control of a window. Its events are plain callables that the window binds to its handler
// methods once the control has been configured, so creating a control never runs a handler.
class Control {
  public:
    Control(Window& window, const ControlSettings& settings, std::unique_ptr<NativeControl> native);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    const std::string& Container() const { return container_; }
    int TabIndex() const { return tabIndex_; }
    bool TabStop() const { return tabStop_; }
    bool IsDefault() const { return isDefault_; }
    const std::string& Mask() const { return mask_; }
    const Rect& Bounds() const { return bounds_; }
    const std::string& LabelledBy() const { return labelledBy_; }
    const std::string& AccessibleName() const { return accessibleName_; }
    Window& Parent() const { return window_; }

    bool Visible() const;
    void SetVisible(bool visible);
    std::string Text() const; // line breaks come back as "\r\n"
    void SetText(std::string_view text);
    void AppendText(std::string_view text);
    bool Value() const; // radio button: chosen
    void SetValue(bool value);
    void SetFocus();
    bool HasFocus() const;
    // Runs the Action handler through the dispatch guard, as a user's press or choice does; a
    // control that is not shown takes no press. Backends call it for their controls' presses.
    void RaiseAction();

    std::function<void()> onAction;
    std::function<bool(std::string_view key)> onKeyDown; // true swallows the key
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;
    std::function<bool(int x, int y)> onMouseDown;

    NativeControl& Native() const { return *native_; }
    void AttachNative(std::unique_ptr<NativeControl> native) { native_ = std::move(native); }

  private:
    Window& window_;
    std::string name_;
    ControlKind kind_;
    std::string container_;
    int tabIndex_;
    bool tabStop_;
    bool isDefault_;
    std::string mask_;
    Rect bounds_;
    std::string labelledBy_;
    std::string accessibleName_;
    std::unique_ptr<NativeControl> native_;
};

} // namespace gui
