#include "app/VLDSystemPanelsMenu.h"

#include "preferences/VLDMenuTags.h"

#include "platform/ColorPanel.h"

using platform::ColorPanel;
using platform::Menu;
using platform::MenuItem;

void VLDSystemPanelsMenu::menuNeedsUpdate(Menu& menu) {
    MenuItem* colors = menu.itemWithTag(kColorPanelItemTag);
    if (colors && ColorPanel::sharedColorPanelExists())
        colors->setState(ColorPanel::sharedColorPanel()->isVisible() ? platform::ControlState::on
                                                                     : platform::ControlState::off);
}

void VLDSystemPanelsMenu::setupSystemPanelCheckMarkChecking(Menu& mainMenu) {
    MenuItem* text = mainMenu.itemWithTag(kTextMenuTag);
    Menu* textMenu = text ? text->submenu().get() : nullptr;
    MenuItem* panels = textMenu ? textMenu->itemWithTag(kSystemPanelsSubmenuTag) : nullptr;
    if (Menu* submenu = panels ? panels->submenu().get() : nullptr)
        submenu->setDelegate(this);
}
