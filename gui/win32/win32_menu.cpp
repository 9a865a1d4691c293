// Win32 backend: the window's menu bar: items, separators and shortcut texts (the layer routes
// the keys), the About item kept at the end of Edit, each item's enabled state.

#include "win32_menu.h"


namespace gui::win32 {

namespace {
// '&' would underline the next letter; the program's captions mean it literally.
std::wstring Caption(const MenuItem& item) {
    std::wstring text;
    for (wchar_t c : Widen(item.Text())) {
        // Doubling makes the menu draw one ampersand, so "Save & Exit" is stored as "Save &&
        // Exit"; texts() halves it again.
        if (c == L'&')
            text += L'&';
        text += c;
    }
    // The tab sets the shortcut in its own column at the right, and texts() cuts the caption
    // there.
    if (!item.Shortcut().empty())
        text += L'\t' + Widen(item.Shortcut());
    return text;
}

} // namespace

// Entries keep the addresses of the items and the handles of their popups, so the items must
// outlive this set. A popup belongs to the bar once it is appended and is destroyed along with it.
MenuSet::MenuSet(const MenuBar& bar) : menu_(::CreateMenu()) {
    auto addEntry = [&](const MenuItem& item, HMENU popup, int index) {
        // The id is taken before the entry is added, so it matches the entry's index: the first
        // item gets 40000, the third 40002.
        const UINT id = kFirstId + static_cast<UINT>(entries_.size());
        entries_.push_back({&item, popup, index});
        return id;
    };
    for (const auto& top : bar.Menus()) {
        if (!top->Drawn())
            continue;
        HMENU popup = ::CreatePopupMenu();
        int index = 0;
        for (const auto& item : top->Children()) {
            if (!item->Drawn())
                continue;
            if (item->IsSeparator()) {
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            } else {
                const UINT id = addEntry(*item, popup, index);
                ::AppendMenuW(popup, MF_STRING, id, Caption(*item).c_str());
            }
            // A separator takes a position in the popup but no id, so positions and ids drift
            // apart after one.
            ++index;
        }
        ::AppendMenuW(menu_.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                      Caption(*top).c_str());
    }
}

const MenuItem* MenuSet::itemForId(UINT id) const {
    // The lower bound is tested first because the unsigned subtraction would wrap for a smaller
    // id.
    if (id < kFirstId || id - kFirstId >= entries_.size())
        return nullptr;
    return entries_[id - kFirstId].item;
}

UINT MenuSet::idForItem(std::string_view itemName) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].item->Name() == itemName)
            return kFirstId + static_cast<UINT>(i);
    }
    return 0;
}

HMENU MenuSet::popupOfItem(UINT id) const {
    return itemForId(id) ? entries_[id - kFirstId].popup : nullptr;
}

int MenuSet::popupIndexOfItem(UINT id) const {
    if (!itemForId(id))
        return -1;
    // The result is the popup's place on the bar, not the item's place in the popup. It is
    // searched for among the native menus, since menus that are not drawn have no place there.
    const HMENU popup = entries_[id - kFirstId].popup;
    for (int i = 0, n = ::GetMenuItemCount(menu_.get()); i < n; ++i) {
        if (::GetSubMenu(menu_.get(), i) == popup)
            return i;
    }
    return -1;
}

void MenuSet::applyEnabled() const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        ::EnableMenuItem(entries_[i].popup, kFirstId + static_cast<UINT>(i),
                         static_cast<UINT>(MF_BYCOMMAND |
                                           (entries_[i].item->Enabled() ? MF_ENABLED : MF_GRAYED)));
    }
}

std::vector<std::string> MenuSet::texts() const {
    auto textAt = [](HMENU menu, int index) {
        wchar_t buffer[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = buffer;
        // One place of the buffer stays free for the terminator; a longer text is cut.
        info.cch = 255;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            return std::string("-");
        std::wstring text(buffer);
        text = text.substr(0, text.find(L'\t'));
        std::wstring plain;
        for (size_t i = 0; i < text.size(); ++i) {
            // The first ampersand of a pair is skipped and the second kept; one at the very end
            // stays.
            if (text[i] == L'&' && i + 1 < text.size())
                ++i;
            plain += text[i];
        }
        return Narrow(plain);
    };
    std::vector<std::string> result;
    for (int i = 0, n = ::GetMenuItemCount(menu_.get()); i < n; ++i) {
        result.push_back(textAt(menu_.get(), i));
        HMENU popup = ::GetSubMenu(menu_.get(), i);
        for (int j = 0, m = popup ? ::GetMenuItemCount(popup) : 0; j < m; ++j)
            result.push_back("  " + textAt(popup, j));
    }
    return result;
}

} // namespace gui::win32
