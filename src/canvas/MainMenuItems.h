#pragma once

#include "platform/Menu.h"

#include <cstdint>
#include <string>

// The drawing view's menu preparations find the main menu's items by tag, wherever they sit.

// The first item with tag in the main menu or any of its submenus; null when there is none.
platform::MenuItem* mainMenuItemWithTag(std::int64_t tag);
// The submenu of the item with tag; null when there is none.
platform::Menu* mainSubmenuWithTag(std::int64_t tag);
// Its title; empty when there is none.
std::string mainMenuTitle(std::int64_t tag);
// Sets the item's check mark when the main menu has it.
void setMainMenuState(std::int64_t tag, platform::ControlState state);
void setMainMenuState(std::int64_t tag, bool on);
