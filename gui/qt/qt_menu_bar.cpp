// [x] menus from the application's MenuBar  [x] separators  [x] shortcuts (window context)
// [x] quit and about roles  [x] enabling before a menu opens and before a shortcut acts
#include "qt_menu_bar.h"

#include "gui/application.h"
#include "gui/dispatch.h"
#include "gui/window.h"
#include "qt_text.h"

#include <QAction>
#include <QKeyEvent>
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
    shortcuts_.clear();
    for (QAction* action : bar_->actions()) {
        if (QMenu* menu = action->menu())
            menu->deleteLater(); // a handler of one of its actions may be running
    }
    bar_->clear();
    build();
}

// Actions stay enabled while their menu is closed, so that a shortcut always reaches choose(),
// which asks the layer first; opening a menu shows the layer's enabled state.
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
        QObject::connect(menu, &QMenu::aboutToHide, context_.get(), [this, menu] {
            for (const Entry& e : entries_) {
                if (e.menu == menu)
                    e.action->setEnabled(true);
            }
        });
        for (const auto& child : top->Children()) {
            if (!child->Drawn())
                continue;
            if (child->IsSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(EscapeMnemonics(child->Text()));
            action->setObjectName(ToQString(child->Name()));
            action->setMenuRole(RoleOf(child->Kind()));
            if (!child->Shortcut().empty()) {
                const QKeySequence shortcut = QKeySequence::fromString(ToQString(child->Shortcut()),
                                                                       QKeySequence::PortableText);
                action->setShortcut(shortcut);
                action->setShortcutContext(Qt::WindowShortcut);
                shortcuts_.push_back(shortcut);
            }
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
    const QPointer<QObject> alive = context_.get();
    Window& owner = owner_;
    Dispatch([&] { UpdateMenuItems(owner); });
    if (!alive)
        return;
    for (const Entry& e : entries_)
        e.action->setEnabled(e.item->Enabled());
}

bool QtMenuBar::isShortcut(const QKeyEvent& event) const {
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    for (const QKeySequence& s : shortcuts_) {
        if (s == pressed)
            return true;
    }
    return false;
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
