// Qt backend: what screen readers are told of the controls Qt draws itself (role and name from
// the layer, a press for a picture that takes clicks) and of the program's windows; Qt's own
// widgets answer for themselves.
#include "qt_accessible.h"

#include "gui/accessibility.h"
#include "gui/control.h"
#include "qt_control.h"
#include "qt_text.h"

#include <QAccessibleWidget>

namespace gui::qt {

namespace {

QAccessible::Role ToQtRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::PushButton:
        return QAccessible::Button;
    case AccessibleRole::RadioButton:
        return QAccessible::RadioButton;
    case AccessibleRole::Text:
        return QAccessible::EditableText;
    case AccessibleRole::StaticText:
        return QAccessible::StaticText;
    case AccessibleRole::Group:
        return QAccessible::Grouping;
    case AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case AccessibleRole::Separator:
        return QAccessible::Separator;
    }
    return QAccessible::Graphic;
}

class OwnDrawnAccessible final : public QAccessibleWidget {
  public:
    explicit OwnDrawnAccessible(OwnDrawnWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        const Control* c = control();
        return c ? ToQtRole(AccessibleRoleOf(*c)) : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        const Control* c = control();
        if (t == QAccessible::Name && c)
            return ToQString(AccessibleNameOf(*c));
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        const Control* c = control();
        if (c && PressableByAssistant(*c))
            return {pressAction()};
        return {};
    }
    // The press runs from the event loop: a screen reader's request must not wait for the
    // modal box a press may open.
    void doAction(const QString& name) override {
        auto* widget = static_cast<OwnDrawnWidget*>(this->widget());
        if (name == pressAction() && widget && widget->control)
            widget->control->pressForAssistant();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    const Control* control() const {
        auto* widget = static_cast<OwnDrawnWidget*>(this->widget());
        return widget && widget->control ? &widget->control->owner() : nullptr;
    }
};

// Asked once per class of the object's ancestry; own-drawn widgets and the program's windows
// are plain QWidgets to the toolkit's meta-objects. A plain QWidget window would be a "filler"
// to screen readers, which then neither name it as a window when it is activated nor tell a
// dialog from a main window: it is a window, or a dialog where its frame is one.
QAccessibleInterface* PlainWidgetFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (auto* widget = dynamic_cast<OwnDrawnWidget*>(object))
        return new OwnDrawnAccessible(widget);
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
        return new QAccessibleWidget(
            widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&PlainWidgetFactory);
        return true;
    }();
    (void)installed;
}

} // namespace gui::qt
