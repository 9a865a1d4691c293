#pragma once

#include "gui/activation.h"
#include "gui/native.h"
#include "gui/types.h"

#include <QPointF>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QEvent;
class QMouseEvent;
class QObject;
class QWidget;

namespace gui {
class Control;
class Window;
struct ControlSettings;
struct WindowSettings;
} // namespace gui

namespace gui::qt {

class QtMenuBar;

// A window of the layer: a top-level QWidget holding the menu bar above a content area of the
// window's fixed size, in which the controls sit at their layout coordinates.
class QtWindow final : public NativeWindow {
  public:
    QtWindow(Window& owner, const WindowSettings& settings);
    ~QtWindow() override;

    void show() override;
    void hide() override;
    bool visible() const override;
    bool active() const override;
    void refreshMenuBar() override;

    Window& owner() const { return owner_; }
    QWidget* top() const { return top_; }
    QWidget* content() const { return content_; }
    QtMenuBar* menuBar() const { return menuBar_.get(); }

    // Where a control goes (the content area or its group box) and its geometry there.
    QWidget* parentFor(const ControlSettings& settings) const;
    QRect geometryFor(const ControlSettings& settings) const;
    // Called by each control once it is made: the group boxes that hold other controls.
    void adoptControl(QWidget* widget, const ControlSettings& settings);
    QButtonGroup* radioGroup(std::string_view container);

    // A mouse press for the window's own MouseDown event; true when the window's handler
    // claimed the press.
    bool forwardMouse(QMouseEvent& event);

  private:
    class Filter;
    struct Container {
        QWidget* widget;
        Rect bounds;
    };
    bool filterTop(QEvent& event);
    void filterNativeWindow(QEvent& event);
    const Control* focusedControl() const;
    void focusOnActivation();
    void raiseActivate();

    Window& owner_;
    QPointer<QWidget> top_;
    QWidget* content_ = nullptr;
    std::unique_ptr<QtMenuBar> menuBar_;
    std::unique_ptr<Filter> filter_;
    std::map<std::string, Container, std::less<>> containers_;
    std::map<std::string, QButtonGroup*, std::less<>> radioGroups_;
    ActivationOrder activation_;
    // The control that had the focus when the window was left: Qt moves its own record when
    // that control is hidden meanwhile.
    const Control* focusWhenLeft_ = nullptr;
    bool left_ = false;
    struct PressMark {
        int type = 0;
        quint64 timestamp = 0;
        QPointF global;
    } lastMouse_;
};

} // namespace gui::qt
