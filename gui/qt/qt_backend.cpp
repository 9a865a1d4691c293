// Qt backend: the factory of windows, controls, timers and pictures, and its installation in
// the layer.
#include "qt_backend.h"

#include "gui/window.h"
#include "qt_controls.h"
#include "qt_picture.h"
#include "qt_text.h"
#include "qt_timer.h"
#include "qt_window.h"

#include <QApplication>

#include <stdexcept>

namespace gui::qt {

std::unique_ptr<NativeWindow> QtBackend::createWindow(Window& owner,
                                                      const WindowSettings& settings) {
    return std::make_unique<QtWindow>(owner, settings);
}

std::unique_ptr<NativeControl> QtBackend::createControl(Window& window, Control& owner,
                                                        const ControlSettings& settings,
                                                        Picture backdrop) {
    auto& native = dynamic_cast<QtWindow&>(window.Native());
    switch (settings.kind) {
    case ControlKind::PushButton:
        return std::make_unique<QtPushButton>(native, owner, settings);
    case ControlKind::RadioButton:
        return std::make_unique<QtRadioButton>(native, owner, settings);
    case ControlKind::TextField:
        return std::make_unique<QtTextField>(native, owner, settings);
    case ControlKind::TextArea:
        return std::make_unique<QtTextArea>(native, owner, settings);
    case ControlKind::Label:
        return std::make_unique<QtLabel>(native, owner, settings);
    case ControlKind::GroupBox:
        return std::make_unique<QtGroupBox>(native, owner, settings);
    case ControlKind::Rectangle:
        return std::make_unique<QtRectangle>(native, owner, settings);
    case ControlKind::Canvas:
        return std::make_unique<QtCanvas>(native, owner, settings, std::move(backdrop));
    }
    throw std::invalid_argument("unknown control kind");
}

std::unique_ptr<NativeTimer> QtBackend::createTimer(Timer& owner, int periodMs) {
    return std::make_unique<QtTimer>(owner, periodMs);
}

Picture QtBackend::loadPicture(std::string_view fileName) {
    return LoadQtPicture(ToQString(fileName));
}

// The layer decides when the program ends (the last window closing is not enough by itself).
void InstallQtBackend() {
    static QtBackend backend;
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyIdentity();
    InstallBackend(&backend);
}

} // namespace gui::qt
