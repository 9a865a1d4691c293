#pragma once

#include "gui/menu.h"

#include "win32_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace gui::win32 {

// One window's native menu bar, built from the application's menu bar.
class MenuSet {
  public:
    explicit MenuSet(const MenuBar& bar);

    HMENU menu() const { return menu_.get(); }
    const MenuItem* itemForId(UINT id) const;
    UINT idForItem(std::string_view itemName) const; // 0 when the item is not on the bar
    HMENU popupOfItem(UINT id) const;
    int popupIndexOfItem(UINT id) const;
    // Copies the items' Enabled() state to the native items.
    void applyEnabled() const;
    // Top-level menus and their entries as the bar shows them ("-" for a separator).
    std::vector<std::string> texts() const;

  private:
    struct Entry {
        const MenuItem* item;
        HMENU popup;
        int popupIndex;
    };
    static constexpr UINT kFirstId = 40000;

    UniqueMenu menu_;
    std::vector<Entry> entries_; // index + kFirstId is the command id
};

} // namespace gui::win32
