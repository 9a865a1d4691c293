#pragma once

#include "gui/menu.h"

#include <QMenuBar>
#include <QPointer>

#include <memory>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace gui {
class Window;
}

namespace gui::qt {

// One window's copy of the application's menu bar: a QMenuBar built from the layer's MenuBar,
// whose actions choose the layer's items.
class QtMenuBar {
  public:
    QtMenuBar(Window& owner, QWidget* top);
    ~QtMenuBar();
    QtMenuBar(const QtMenuBar&) = delete;
    QtMenuBar& operator=(const QtMenuBar&) = delete;

    QMenuBar* widget() const { return bar_; }
    void rebuild();

    QAction* actionNamed(std::string_view itemName) const;
    QMenu* menuHolding(std::string_view itemName) const;
    // Brings the items' enabled state up to date, as opening a menu does.
    void updateEnabled();

  private:
    struct Entry {
        const MenuItem* item;
        QAction* action;
        QMenu* menu;
    };
    void build();
    void choose(const MenuItem& item);

    Window& owner_;
    QPointer<QMenuBar> bar_;
    std::unique_ptr<QObject> context_; // receiver of the actions' signals; ends with this object
    std::vector<Entry> entries_;
};

} // namespace gui::qt
