#pragma once

#include "platform/Image.h"
#include "platform/Menu.h"

#include <functional>

// Keeps the menus that show windows the program does not own in step as they open: the shared panels'
// submenu checks the font and colour panels' items exactly while they show (a panel never made leaves
// its item as it was); the Window menu marks every drawing in full screen with an icon on the item of
// its name, and its full-screen item, added at launch, says whether the main drawing would enter or
// leave full screen.
class VLDSystemPanelsMenu : public platform::MenuDelegate {
public:
    // The full-screen item of the Window menu: Command-Option-F.
    static constexpr std::int64_t kFullScreenItemTag = 808000;

    void menuNeedsUpdate(platform::Menu& menu) override;

    // Becomes the delegate of the shared panels' submenu and of the Window menu, adding the full-screen
    // item to the Window menu unless it has one; toggle runs the item.
    void setupSystemPanelCheckMarkChecking(platform::Menu& mainMenu, std::function<void()> toggle = {});

    // The icon of a drawing in full screen, drawn on first use.
    static platform::Ref<platform::Image> fullScreenMenuIcon();

private:
    void updateSystemPanels(platform::Menu& menu) const;
    void updateWindowMenu(platform::Menu& menu) const;

    platform::MenuItem* windowTitleItem = nullptr;
};
