// Win32 backend: start-up of the toolkit (per-monitor DPI awareness, COM, common controls) and
// the factory of windows and controls.

#include "win32_backend.h"

#include "gui/window.h"

#include "win32_control.h"
#include "win32_dpi.h"
#include "win32_window.h"

#include <objbase.h>

namespace gui::win32 {

void StartToolkit() {
    EnablePerMonitorDpiAwareness();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    static Win32Backend backend;
    gui::InstallBackend(&backend);
}

std::unique_ptr<NativeWindow> Win32Backend::createWindow(Window& owner,
                                                         const WindowSettings& settings) {
    return std::make_unique<Win32Window>(owner, settings);
}

std::unique_ptr<NativeControl> Win32Backend::createControl(Window& window, Control& owner,
                                                           const ControlSettings& settings,
                                                           Picture backdrop) {
    Win32Window& native = NativeOf(window);
    switch (settings.kind) {
    case ControlKind::PushButton:
        return MakePushButton(native, owner, settings);
    case ControlKind::RadioButton:
        return MakeRadioButton(native, owner, settings);
    case ControlKind::TextField:
        return MakeTextField(native, owner, settings);
    case ControlKind::TextArea:
        return MakeTextArea(native, owner, settings);
    case ControlKind::Label:
        return MakeLabel(native, owner, settings);
    case ControlKind::GroupBox:
        return MakeGroupBox(native, owner, settings);
    case ControlKind::Rectangle:
        return MakeRectangle(native, owner, settings);
    case ControlKind::Canvas:
        return MakeCanvas(native, owner, settings, std::move(backdrop));
    }
    throw std::invalid_argument("unknown control kind");
}

} // namespace gui::win32
