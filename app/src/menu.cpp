#include "app/menu.h"

#include "app/vardelume_app.h"

#include <stdexcept>

namespace vardelume {

using gui::MenuItemKind;

Menu::Menu() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void Menu::Untitled0() { AddMenu({.name = "UntitledMenu3", .text = ""}); }

void Menu::Untitled1() {
    AddMenu({.name = "UntitledMenu2", .text = "File"});
    AddItem("UntitledMenu2",
            {.name = "FileQuit", .text = "Quit", .shortcut = "Ctrl+Q", .kind = MenuItemKind::Quit});
    AddItem("UntitledMenu2", {.name = "UntitledMenu7", .text = ""});
}

void Menu::Untitled2() {
    constexpr const char* kEdit = "UntitledMenu0";
    AddMenu({.name = kEdit, .text = "Edit"});
    AddItem(kEdit, {.name = "EditUndo", .text = "Undo", .shortcut = "Ctrl+Z"});
    AddItem(kEdit, {.name = "UntitledMenu1", .text = "-"});
    AddItem(kEdit, {.name = "EditCut", .text = "Cut", .shortcut = "Ctrl+X"});
    AddItem(kEdit, {.name = "EditCopy", .text = "Copy", .shortcut = "Ctrl+C"});
    AddItem(kEdit, {.name = "EditPaste", .text = "Paste", .shortcut = "Ctrl+V"});
    AddItem(kEdit, {.name = "EditClear", .text = "Clear"});
    AddItem(kEdit, {.name = "UntitledMenu6", .text = ""});
    AddItem(kEdit, {.name = "AppleAboutVardelume",
                    .text = "About Vardelume",
                    .kind = MenuItemKind::ApplicationMenu});
    AddItem(kEdit, {.name = "UntitledMenu5", .text = "", .kind = MenuItemKind::ApplicationMenu});
}

void Menu::Untitled3() { AddMenu({.name = "UntitledMenu4", .text = ""}); }

namespace shared {
vardelume::Menu& Menu() {
    static vardelume::Menu menu;
    return menu;
}
} // namespace shared

gui::MenuItem& AppleAboutVardelume() {
    gui::MenuItem* item = App().MenuBar ? App().MenuBar->FindItem("AppleAboutVardelume") : nullptr;
    if (!item)
        throw std::logic_error("the menu bar has no About item");
    return *item;
}

} // namespace vardelume
