#pragma once

#include "window/WindowMenuBar.h"

#include <memory>

class VLDAppMenus;
class VLDDocumentWindowController;
class VLDMenuWindow;

// The menus' side of the drawing windows: it answers the menus' questions about the main drawing from
// the main window's window controller, its drawers and its drawing view, and keeps the main menu's
// window items in step for the windows. Constructing it installs it on the menus and for the windows;
// destroying it uninstalls both. Main thread only.
class VLDDrawingMenuBridge : public WindowMenuBar {
public:
    explicit VLDDrawingMenuBridge(VLDAppMenus& menus);
    ~VLDDrawingMenuBridge() override;
    VLDDrawingMenuBridge(const VLDDrawingMenuBridge&) = delete;
    VLDDrawingMenuBridge& operator=(const VLDDrawingMenuBridge&) = delete;

    // The menus' view of controller; null for null. Valid until the next call.
    VLDMenuWindow* menuWindowFor(VLDDocumentWindowController* controller);

    void fixMainMenu(const VLDDocumentWindowController& controller) override;
    void callMenuPrepare(VLDDocumentWindowController& controller) override;

    class WindowLink;

private:
    VLDAppMenus& menus;
    std::unique_ptr<WindowLink> link;
};
