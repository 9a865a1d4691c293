// Qt backend: the test driver's menus: an item chosen by opening its menu and clicking it; the
// texts and enabled states as an opened menu shows them.
#include "gui/testing/driver.h"

#include "qt_driver_access.h"
#include "qt_menu_bar.h"
#include "qt_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace gui::testing {

using qt::driver::NativeOf;

namespace {

// Opens the menu under its title in the bar, as a click on the title does. The window system's
// answer to the new popup is handled while the popup is open, where it belongs: handled after
// the popup has closed, it would take the activation from the window.
void Open(QMenuBar* bar, QMenu* menu) {
    const QRect title = bar->actionGeometry(menu->menuAction());
    menu->popup(bar->mapToGlobal(title.bottomLeft()));
    QCoreApplication::processEvents();
}

// Qt shows a mnemonic marker '&' doubled; the user sees one. The shortcut beside it is no part
// of the caption.
std::string Caption(const QAction* action) {
    QString text = action->text().section(u'\t', 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return qt::ToUtf8(text);
}

} // namespace

void ChooseMenuItem(Window& window, std::string_view itemName) {
    qt::QtMenuBar* bar = NativeOf(window).menuBar();
    if (!bar)
        return;
    QAction* action = bar->actionNamed(itemName);
    QPointer<QMenu> menu = bar->menuHolding(itemName);
    if (!action || !menu)
        return;
    Open(bar->widget(), menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    // A disabled item leaves its menu open, as it does for the user.
    if (menu && menu->isVisible())
        menu->hide();
}

std::vector<std::string> MenuTexts(Window& window) {
    std::vector<std::string> texts;
    qt::QtMenuBar* bar = NativeOf(window).menuBar();
    if (!bar || !bar->widget()->isVisible())
        return texts;
    for (QAction* top : bar->widget()->actions()) {
        if (!top->isVisible())
            continue;
        texts.push_back(Caption(top));
        if (QMenu* menu = top->menu()) {
            for (QAction* item : menu->actions()) {
                if (item->isVisible())
                    texts.push_back("  " +
                                    (item->isSeparator() ? std::string("-") : Caption(item)));
            }
        }
    }
    return texts;
}

bool MenuItemEnabled(Window& window, std::string_view itemName) {
    qt::QtMenuBar* bar = NativeOf(window).menuBar();
    if (!bar)
        return false;
    QAction* action = bar->actionNamed(itemName);
    QPointer<QMenu> menu = bar->menuHolding(itemName);
    if (!action || !menu)
        return false;
    Open(bar->widget(), menu);
    const bool enabled = action->isEnabled();
    if (menu)
        menu->hide();
    return enabled;
}

} // namespace gui::testing
