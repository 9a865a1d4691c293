// Qt backend: what every control shares: name, bounds, font, visibility and focus policy; keys
// and presses handed to the layer; the colour and alignment helpers.
#include "qt_control.h"

#include "gui/accessibility.h"
#include "gui/control.h"
#include "gui/control_kinds.h"
#include "gui/dispatch.h"
#include "gui/keys.h"
#include "qt_accessible.h"
#include "qt_key_text.h"
#include "qt_text.h"
#include "qt_units.h"
#include "qt_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace gui::qt {

class QtControl::Filter final : public QObject {
  public:
    explicit Filter(QtControl& control) : control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return control_.filter(watched, *event);
    }

  private:
    QtControl& control_;
};

// A kind that takes the focus (KindTakesFocus) takes it by click, and by Tab where it is a tab
// stop; the layer's key handling moves it for Tab.
QtControl::QtControl(QtWindow& window, Control& owner, QWidget* widget,
                     const ControlSettings& settings)
    : window_(window), owner_(owner), widget_(widget), filter_(std::make_unique<Filter>(*this)) {
    widget->setObjectName(ToQString(settings.name));
    widget->setGeometry(window.geometryFor(settings));
    ApplyFont(widget, settings);
    if (!KindTakesFocus(settings.kind))
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy(settings.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setVisible(settings.visible);
    widget->installEventFilter(filter_.get());
    if (auto* ownDrawn = dynamic_cast<OwnDrawnWidget*>(widget)) {
        InstallAccessibleFactory();
        ownDrawn->control = this;
    }
    window.adoptControl(widget, settings);
}

QtControl::~QtControl() {
    if (auto* ownDrawn = dynamic_cast<OwnDrawnWidget*>(widget_.data()))
        ownDrawn->control = nullptr;
}

bool QtControl::visible() const {
    return widget_ && !widget_->isHidden();
}

void QtControl::setVisible(bool visible) {
    if (widget_)
        widget_->setVisible(visible);
}

void QtControl::appendText(std::string_view text) {
    setText(this->text() + std::string(text));
}

void QtControl::setFocus() {
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

// The window's focus widget, also while the window itself is not the active one.
bool QtControl::hasFocus() const {
    return widget_ && widget_->window()->focusWidget() == widget_;
}

// The toolkit names a widget after the label whose buddy it is, and relates the two.
void QtControl::labelledBy(NativeControl& label) {
    auto* caption = dynamic_cast<QtControl*>(&label);
    if (auto* q = caption ? qobject_cast<QLabel*>(caption->widget()) : nullptr; q && widget_)
        q->setBuddy(widget_);
}

// The timer belongs to the filter, which ends with this object: a press asked for by a
// control that has gone meanwhile does not happen.
void QtControl::pressForAssistant() {
    QTimer::singleShot(0, context(), [this] { PressForAssistant(owner_); });
}

void QtControl::watch(QObject* object) {
    object->installEventFilter(filter_.get());
}

QObject* QtControl::context() const {
    return filter_.get();
}

void QtControl::raiseAction() {
    owner_.RaiseAction();
}

bool QtControl::filter(QObject* watched, QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return mousePress(static_cast<QMouseEvent&>(event));
    default:
        return false;
    }
}

// A key is the layer's to handle where it starts, at the window's focused widget; a key that
// the widget leaves travels on to its parents, which do not handle it again.
bool QtControl::keyPress(QObject* watched, QKeyEvent& event) {
    if (watched != widget_ || window_.top()->focusWidget() != widget_)
        return false;
    return HandleKey(window_.owner(), &owner_, KeyPressOf(event)) == KeyOutcome::Handled;
}

bool QtControl::mousePress(QMouseEvent& event) {
    return window_.forwardMouse(event);
}

void ApplyFont(QWidget* widget, const ControlSettings& settings) {
    QFont font(QApplication::font().family());
    font.setPixelSize(settings.fontSize > 0 ? settings.fontSize : 12);
    font.setBold(settings.bold);
    widget->setFont(font);
}

void ApplyColors(QWidget* widget, const ControlSettings& settings, QPalette::ColorRole textRole,
                 QPalette::ColorRole backRole, bool opaqueBackground) {
    if (!settings.textColor && !settings.backColor)
        return;
    QPalette palette = widget->palette();
    if (settings.textColor)
        palette.setColor(textRole, ToQColor(*settings.textColor));
    if (settings.backColor)
        palette.setColor(backRole, ToQColor(*settings.backColor));
    widget->setPalette(palette);
    if (settings.backColor && opaqueBackground)
        widget->setAutoFillBackground(true);
}

Qt::Alignment HorizontalAlignment(Align align, Qt::Alignment byDefault) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Default:
        break;
    }
    return byDefault;
}

} // namespace gui::qt
