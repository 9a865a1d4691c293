// Qt backend: top-level windows: fixed content size, frame and title, background colour, menu
// bar, group boxes as containers, the default button's mark; widgets deleted later, never
// mid-event.
#include "qt_window.h"

#include <QApplication>

#include "gui/application.h"
#include "gui/control_settings.h"
#include "gui/window.h"
#include "qt_accessible.h"
#include "qt_menu_bar.h"
#include "qt_text.h"
#include "qt_units.h"
#include "qt_window_filter.h"

#include <QButtonGroup>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <vector>

namespace gui::qt {

namespace {

// The window's class name without namespaces, so that tests find a window by what it is.
QString ClassName(const Window& window) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(window).name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return QString::fromStdString(name);
}

Qt::WindowFlags FlagsFor(const WindowSettings& s) {
    Qt::WindowFlags flags = s.type == FrameType::ModalDialog ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (s.hasCloseButton)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (s.hasMinimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (s.hasMaximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

// The menu bar sits above the content area in the window's layout, so the controls keep their
// layout coordinates whatever height the bar has.
QtWindow::QtWindow(Window& owner, const WindowSettings& settings) : owner_(owner) {
    InstallAccessibleFactory(); // before the toolkit is first asked about the window
    top_ = new QWidget(nullptr, FlagsFor(settings));
    top_->setObjectName(ClassName(owner));
    top_->setWindowTitle(ToQString(settings.title));
    top_->setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(top_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    content_ = new QWidget(top_);
    content_->setObjectName(QStringLiteral("content"));
    if (settings.backgroundColor) {
        QPalette palette = content_->palette();
        palette.setColor(QPalette::Window, ToQColor(*settings.backgroundColor));
        content_->setPalette(palette);
        content_->setAutoFillBackground(true);
    }
    layout->addWidget(content_);
    if (settings.resizeable) {
        content_->setMinimumSize(ToPixels(settings.minimumWidth), ToPixels(settings.minimumHeight));
        content_->setMaximumSize(ToPixels(settings.maximumWidth), ToPixels(settings.maximumHeight));
        content_->resize(ToPixels(settings.width), ToPixels(settings.height));
    } else {
        content_->setFixedSize(ToPixels(settings.width), ToPixels(settings.height));
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    const Application* app = RegisteredApplication();
    if (settings.menuBarVisible && app && app->MenuBar) {
        menuBar_ = std::make_unique<QtMenuBar>(owner, top_);
        layout->setMenuBar(menuBar_->widget());
    }

    filter_ = std::make_unique<Filter>(*this);
    top_->installEventFilter(filter_.get());
    content_->installEventFilter(filter_.get());
}

// A handler of this window's widgets may be on the stack (a click that closed the window), so
// the widgets go once control is back in the event loop; our filters and connections go now.
QtWindow::~QtWindow() {
    filter_.reset();
    menuBar_.reset();
    if (top_) {
        top_->hide();
        top_->deleteLater();
    }
}

void QtWindow::show() {
    if (!top_)
        return;
    top_->show();
    // Presses reach the native window before the widget under the pointer takes the focus.
    if (QWindow* handle = top_->windowHandle())
        handle->installEventFilter(filter_.get());
    top_->raise();
    // A window shown while a message box is open stays behind the box, and the box keeps the
    // activation, as a box stays over its owner on Win32: without a window manager nothing else
    // would put the box back on top, and activated, the blocked window would take its keys.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != top_) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    top_->activateWindow();
}

// Once the active window is gone, the window system hands the activation to the program's window
// in front, as on Win32, and that window hears of it. A window system that leaves that out
// (offscreen) is asked for it.
void QtWindow::hide() {
    if (!top_)
        return;
    const bool wasActive = top_->isActiveWindow();
    top_->hide();
    if (!wasActive)
        return;
    const std::vector<Window*> windows = OpenWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto* next = dynamic_cast<QtWindow*>(&(*it)->Native());
        if (next && next != this && !(*it)->Closed() && next->top_ && next->top_->isVisible()) {
            next->top_->activateWindow();
            return;
        }
    }
}

bool QtWindow::visible() const {
    return top_ && top_->isVisible();
}
bool QtWindow::active() const {
    return top_ && top_->isActiveWindow();
}

void QtWindow::refreshMenuBar() {
    if (menuBar_)
        menuBar_->rebuild();
}

QWidget* QtWindow::parentFor(const ControlSettings& settings) const {
    if (auto it = containers_.find(settings.container); it != containers_.end())
        return it->second.widget;
    return content_;
}

// Controls inside a group box are given in window coordinates; Qt places children relative to
// their parent.
QRect QtWindow::geometryFor(const ControlSettings& settings) const {
    QRect r = ToQRect(settings.bounds);
    if (auto it = containers_.find(settings.container); it != containers_.end())
        r.translate(-ToPixels(it->second.bounds.left), -ToPixels(it->second.bounds.top));
    return r;
}

void QtWindow::adoptControl(QWidget* widget, const ControlSettings& settings) {
    if (settings.kind == ControlKind::GroupBox)
        containers_.insert_or_assign(std::string(settings.name),
                                     Container{widget, settings.bounds});
}

QButtonGroup* QtWindow::radioGroup(std::string_view container) {
    if (auto it = radioGroups_.find(container); it != radioGroups_.end())
        return it->second;
    auto* group = new QButtonGroup(top_);
    group->setExclusive(true);
    radioGroups_.emplace(std::string(container), group);
    return group;
}

} // namespace gui::qt
