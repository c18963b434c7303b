#pragma once

#include "platform/Menu.h"

// Keeps the check marks of the shared panels' submenu in step with the panels as it opens: the colour
// panel's item is checked exactly while the panel shows. A panel never made leaves its item as it was.
class VLDSystemPanelsMenu : public platform::MenuDelegate {
public:
    void menuNeedsUpdate(platform::Menu& menu) override;

    // Becomes the delegate of the shared panels' submenu of the main menu, when there is one.
    void setupSystemPanelCheckMarkChecking(platform::Menu& mainMenu);
};
