#pragma once

#include "platform/Image.h"
#include "platform/Menu.h"

#include <functional>

// Keeps the menus that show windows the program does not own in step as they open: the shared panels'
// submenu checks the font and colour panels' items exactly while they show (a panel never made leaves
// its item as it was); the Window menu marks every drawing in full screen with an icon on the item of
// its name, and its full-screen item, added at launch, says whether the main drawing would enter or
// leave full screen. Below its own items it lists the open drawings, the main one checked, as the
// desktop's window list: choosing one brings its window to the front.
class VLDSystemPanelsMenu : public platform::MenuDelegate {
public:
    // The full-screen item of the Window menu: Command-Option-F.
    static constexpr std::int64_t kFullScreenItemTag = 808000;
    // The items that list the open drawings at the end of the Window menu, and the line above them.
    static constexpr std::int64_t kWindowListItemTag = 809000;

    void menuNeedsUpdate(platform::Menu& menu) override;

    // Becomes the delegate of the shared panels' submenu and of the Window menu, adding the full-screen
    // item to the Window menu unless it has one; toggle runs the item.
    void setupSystemPanelCheckMarkChecking(platform::Menu& mainMenu, std::function<void()> toggle = {});

    // The icon of a drawing in full screen, drawn on first use.
    static platform::Ref<platform::Image> fullScreenMenuIcon();

private:
    void updateSystemPanels(platform::Menu& menu) const;
    void updateWindowMenu(platform::Menu& menu) const;
    static void updateWindowList(platform::Menu& menu);

    platform::MenuItem* windowTitleItem = nullptr;
};
