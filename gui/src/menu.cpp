#include "gui/menu.h"

#include "gui/application.h"
#include "gui/edit_commands.h"
#include "gui/window.h"

#include <optional>
#include <stdexcept>

namespace gui {

MenuItem::MenuItem(const MenuItemSettings& settings)
    : name_(settings.name), text_(settings.text), shortcut_(settings.shortcut),
      kind_(settings.kind), autoEnable_(settings.autoEnable), visible_(settings.visible) {}

// The standard edit commands are known by their item names, as the text controls serve them.
EditCommand MenuItem::Command() const {
    if (name_ == "EditUndo")
        return EditCommand::Undo;
    if (name_ == "EditCut")
        return EditCommand::Cut;
    if (name_ == "EditCopy")
        return EditCommand::Copy;
    if (name_ == "EditPaste")
        return EditCommand::Paste;
    if (name_ == "EditClear")
        return EditCommand::Clear;
    return EditCommand::None;
}

MenuItem& MenuBar::AddMenu(const MenuItemSettings& settings) {
    menus_.push_back(std::make_unique<MenuItem>(settings));
    return *menus_.back();
}

MenuItem& MenuBar::AddItem(std::string_view menuName, const MenuItemSettings& settings) {
    MenuItem* menu = Child(menuName);
    if (!menu)
        throw std::out_of_range("no menu named " + std::string(menuName));
    menu->Append(std::make_unique<MenuItem>(settings));
    return *menu->Children().back();
}

MenuItem* MenuBar::Child(std::string_view menuName) const {
    for (const auto& m : menus_) {
        if (m->Name() == menuName)
            return m.get();
    }
    return nullptr;
}

namespace {
MenuItem* FindIn(const std::vector<std::unique_ptr<MenuItem>>& items, std::string_view name) {
    for (const auto& item : items) {
        if (item->Name() == name)
            return item.get();
        if (MenuItem* found = FindIn(item->Children(), name))
            return found;
    }
    return nullptr;
}
} // namespace

MenuItem* MenuBar::FindItem(std::string_view itemName) const {
    return FindIn(menus_, itemName);
}

void ChooseMenuItem(Window& window, const MenuItem& item) {
    if (!item.Enabled())
        return;
    if (item.Kind() == MenuItemKind::Quit) {
        Quit(0);
        return;
    }
    if (item.Command() != EditCommand::None) {
        ApplyEditCommand(window, item.Command());
        return;
    }
    window.HandleMenuItem(item.Name());
}

// Auto-enabled items are on, the edit commands as the focused text control allows; then the
// front window has its say.
void UpdateMenuItems(Window& window) {
    const Application* app = RegisteredApplication();
    if (!app || !app->MenuBar)
        return;
    std::optional<EditFacts> facts; // read once, at the first Edit command
    for (const auto& menu : app->MenuBar->Menus()) {
        for (const auto& item : menu->Children()) {
            if (!item->AutoEnable())
                continue;
            if (item->Command() == EditCommand::None) {
                item->SetEnabled(true);
                continue;
            }
            if (!facts)
                facts = EditFactsOf(window);
            item->SetEnabled(EditCommandAvailable(item->Command(), *facts));
        }
    }
    window.Event_EnableMenuItems();
}

} // namespace gui
