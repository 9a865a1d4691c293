#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

enum class MenuItemKind {
    Plain,
    Quit,            // the standard quit command
    ApplicationMenu, // moves to the application menu where the system has one
};

// The standard edit commands, served by the focused text control.
enum class EditCommand { None, Undo, Cut, Copy, Paste, Clear };

struct MenuItemSettings {
    std::string_view name;
    std::string_view text; // "-" makes a separator; an empty text is not drawn
    std::string_view shortcut{}; // "Ctrl+Q"; empty for none
    bool autoEnable = true;
    bool visible = true;
    MenuItemKind kind = MenuItemKind::Plain;
};

class MenuItem {
public:
    explicit MenuItem(const MenuItemSettings& settings);

    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }
    const std::string& Shortcut() const { return shortcut_; }
    MenuItemKind Kind() const { return kind_; }
    bool Visible() const { return visible_; }
    bool AutoEnable() const { return autoEnable_; }
    bool Enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsSeparator() const { return text_ == "-"; }
    // Entries without text have no caption and no action: backends leave them out.
    bool Drawn() const { return visible_ && !text_.empty(); }
    EditCommand Command() const;

    void Append(std::unique_ptr<MenuItem> item) { children_.push_back(std::move(item)); }
    const std::vector<std::unique_ptr<MenuItem>>& Children() const { return children_; }

private:
    std::string name_;
    std::string text_;
    std::string shortcut_;
    MenuItemKind kind_;
    bool autoEnable_;
    bool visible_;
    bool enabled_ = true;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// The application's menu bar: top-level menus, each with its items, declared item by item.
class MenuBar {
public:
    virtual ~MenuBar() = default;
    MenuItem& AddMenu(const MenuItemSettings& settings);
    // Adds an item at the end of the top-level menu named `menuName`.
    MenuItem& AddItem(std::string_view menuName, const MenuItemSettings& settings);
    MenuItem* Child(std::string_view menuName) const;   // a top-level menu
    MenuItem* FindItem(std::string_view itemName) const; // anywhere in the bar
    const std::vector<std::unique_ptr<MenuItem>>& Menus() const { return menus_; }

private:
    std::vector<std::unique_ptr<MenuItem>> menus_;
};

class Window;
// What choosing a menu item does: quit, an edit command on the focused text control, or the
// front window's handler for the item. Backends call this through the dispatch guard.
void ChooseMenuItem(Window& window, const MenuItem& item);
// Brings the enabled state of the items up to date before a menu opens.
void UpdateMenuItems(Window& window);

} // namespace gui
