#pragma once

#include "gui/control_settings.h"
#include "gui/native.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

class QKeyEvent;
class QMouseEvent;

namespace gui {
class Control;
}

namespace gui::qt {

class QtWindow;

// What every control shares: its widget (named like the control, placed at its layout
// coordinates, with the program's font), showing and focusing, and an event filter that sees
// the widget's input before the widget does. The widget belongs to the window's widget tree;
// the filter, and with it every route to the layer, ends with this object.
class QtControl : public NativeControl {
  public:
    QtControl(QtWindow& window, Control& owner, QWidget* widget, const ControlSettings& settings);
    ~QtControl() override;
    QtControl(const QtControl&) = delete;
    QtControl& operator=(const QtControl&) = delete;

    bool visible() const override;
    void setVisible(bool visible) override;
    std::string text() const override { return std::string(); }
    void setText(std::string_view) override {}
    void appendText(std::string_view text) override;
    bool value() const override { return false; }
    void setValue(bool) override {}
    void setFocus() override;
    bool hasFocus() const override;
    void labelledBy(NativeControl& label) override;
    // A screen reader's press, carried out once control is back in the event loop.
    void pressForAssistant();

    QWidget* widget() const { return widget_; }
    Control& owner() const { return owner_; }
    QtWindow& window() const { return window_; }

  protected:
    // Sees each event of the watched objects before they do; true consumes it. The default
    // routes key and mouse presses; kinds add their own.
    virtual bool filter(QObject* watched, QEvent& event);
    void watch(QObject* object);
    bool keyPress(QObject* watched, QKeyEvent& event);
    bool mousePress(QMouseEvent& event);
    // The receiver for the widget's signals: connections end with this object.
    QObject* context() const;
    // Raises the control's Action through the dispatch guard.
    void raiseAction();

  private:
    class Filter;
    QtWindow& window_;
    Control& owner_;
    QPointer<QWidget> widget_;
    std::unique_ptr<Filter> filter_;
};

// The program's font: the platform's UI font family, em height fontSize layout units.
void ApplyFont(QWidget* widget, const ControlSettings& settings);
// Text and background colours through the palette; an opaque background fills the widget.
void ApplyColors(QWidget* widget, const ControlSettings& settings, QPalette::ColorRole textRole,
                 QPalette::ColorRole backRole, bool opaqueBackground);
Qt::Alignment HorizontalAlignment(Align align, Qt::Alignment byDefault);

} // namespace gui::qt
