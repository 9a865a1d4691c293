// Qt backend: the menu bar from the application's MenuBar: items, separators, shortcuts shown
// (the layer routes the keys), the quit and about roles, enabling before a menu opens.
#include "qt_menu_bar.h"

#include "gui/application.h"
#include "gui/dispatch.h"
#include "gui/window.h"
#include "qt_text.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace gui::qt {

namespace {
QAction::MenuRole RoleOf(MenuItemKind kind) {
    switch (kind) {
    case MenuItemKind::Quit:
        return QAction::QuitRole;
    case MenuItemKind::ApplicationMenu:
        return QAction::AboutRole;
    case MenuItemKind::Plain:
        break;
    }
    return QAction::NoRole;
}
} // namespace

// The bar is drawn inside the window on every desktop, so the content area's layout coordinates
// never depend on whether the desktop offers a global menu.
QtMenuBar::QtMenuBar(Window& owner, QWidget* top)
    : owner_(owner), bar_(new QMenuBar(top)), context_(std::make_unique<QObject>()) {
    bar_->setNativeMenuBar(false);
    bar_->setObjectName(QStringLiteral("MenuBar"));
    build();
}

// The QMenuBar belongs to the window's widget and goes with it; the connections go now.
QtMenuBar::~QtMenuBar() = default;

void QtMenuBar::rebuild() {
    context_ = std::make_unique<QObject>();
    entries_.clear();
    for (QAction* action : bar_->actions()) {
        if (QMenu* menu = action->menu())
            menu->deleteLater(); // a handler of one of its actions may be running
    }
    bar_->clear();
    build();
}

// Opening a menu shows the layer's enabled state. A shortcut is shown beside its item's text;
// the key itself is the layer's to route (HandleKey), so the action carries none.
void QtMenuBar::build() {
    const Application* app = RegisteredApplication();
    if (!app || !app->MenuBar)
        return;
    for (const auto& top : app->MenuBar->Menus()) {
        if (!top->Drawn())
            continue;
        QMenu* menu = bar_->addMenu(EscapeMnemonics(top->Text()));
        menu->setObjectName(ToQString(top->Name()));
        QObject::connect(menu, &QMenu::aboutToShow, context_.get(), [this] { updateEnabled(); });
        for (const auto& child : top->Children()) {
            if (!child->Drawn())
                continue;
            if (child->IsSeparator()) {
                menu->addSeparator();
                continue;
            }
            QString text = EscapeMnemonics(child->Text());
            if (!child->Shortcut().empty())
                text += u'\t' + QKeySequence::fromString(ToQString(child->Shortcut()),
                                                         QKeySequence::PortableText)
                                    .toString(QKeySequence::NativeText);
            QAction* action = menu->addAction(text);
            action->setObjectName(ToQString(child->Name()));
            action->setMenuRole(RoleOf(child->Kind()));
            const MenuItem* item = child.get();
            QObject::connect(action, &QAction::triggered, context_.get(),
                             [this, item] { choose(*item); });
            entries_.push_back({item, action, menu});
        }
    }
}

// A shortcut may act while the menu was never opened: the enabled state is brought up to date
// first, and ChooseMenuItem ignores a disabled item.
void QtMenuBar::choose(const MenuItem& item) {
    Window& owner = owner_;
    Dispatch([&] {
        UpdateMenuItems(owner);
        ChooseMenuItem(owner, item);
    });
}

void QtMenuBar::updateEnabled() {
    Window& owner = owner_;
    Dispatch([&] { UpdateMenuItems(owner); });
    for (const Entry& e : entries_)
        e.action->setEnabled(e.item->Enabled());
}

QAction* QtMenuBar::actionNamed(std::string_view itemName) const {
    for (const Entry& e : entries_) {
        if (e.item->Name() == itemName)
            return e.action;
    }
    return nullptr;
}

QMenu* QtMenuBar::menuHolding(std::string_view itemName) const {
    for (const Entry& e : entries_) {
        if (e.item->Name() == itemName)
            return e.menu;
    }
    return nullptr;
}

} // namespace gui::qt
