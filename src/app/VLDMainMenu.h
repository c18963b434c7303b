#pragma once

#include "platform/Object.h"

namespace platform {
class Menu;
} // namespace platform
class VLDAppMenus;

// The application's menu bar as a model: every top-level menu, submenu and item with the tags the
// program reaches them by, their key equivalents, and their commands. The application delegate's own
// commands act through menus and are validated by its tag rules; the others name their action for the
// responder chain (platform::Menu::actionRouter). Install the result with platform::Menu::setMainMenu.
platform::Ref<platform::Menu> buildMainMenu(VLDAppMenus& menus);
