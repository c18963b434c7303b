/*
 * Searches the main menu afresh on each call and turns a missing menu bar or item into null, an
 * empty title or no action, so callers need no check before setting a state.
 */
#include "canvas/MainMenuItems.h"

using platform::Menu;
using platform::MenuItem;

MenuItem* mainMenuItemWithTag(std::int64_t tag) {
    const platform::Ref<Menu>& bar = Menu::mainMenu();
    return bar ? bar->itemWithTagInTree(tag) : nullptr;
}

Menu* mainSubmenuWithTag(std::int64_t tag) {
    MenuItem* item = mainMenuItemWithTag(tag);
    return item ? item->submenu().get() : nullptr;
}

std::string mainMenuTitle(std::int64_t tag) {
    const MenuItem* item = mainMenuItemWithTag(tag);
    return item ? item->title() : std::string();
}

void setMainMenuState(std::int64_t tag, platform::ControlState state) {
    if (MenuItem* item = mainMenuItemWithTag(tag))
        item->setState(state);
}

void setMainMenuState(std::int64_t tag, bool on) {
    // False sets the off state explicitly, clearing an earlier check mark.
    setMainMenuState(tag, on ? platform::ControlState::on : platform::ControlState::off);
}
