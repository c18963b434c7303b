#include "platform/Menu.h"

namespace platform {

namespace {

Ref<Menu>& mainMenuSlot() {
    static Ref<Menu> menu;
    return menu;
}

} // namespace

MenuItem::MenuItem(std::string title, Action action, std::string keyEquivalent)
    : itemTitle(std::move(title)), itemAction(std::move(action)), key(std::move(keyEquivalent)) {}

MenuItem::~MenuItem() = default;

Ref<MenuItem> MenuItem::separatorItem() {
    Ref<MenuItem> item = make<MenuItem>(std::string());
    item->separator = true;
    return item;
}

void MenuItem::setSubmenu(Ref<Menu> submenu) {
    itemSubmenu = std::move(submenu);
}

MenuItem* Menu::itemWithTag(std::int64_t tag) const {
    for (const Ref<MenuItem>& item : menuItems)
        if (item->tag() == tag)
            return item.get();
    return nullptr;
}

const Ref<Menu>& Menu::mainMenu() {
    return mainMenuSlot();
}

void Menu::setMainMenu(Ref<Menu> menu) {
    mainMenuSlot() = std::move(menu);
}

} // namespace platform
