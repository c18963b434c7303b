#pragma once

#include "app/VLDPaletteLayoutCommands.h"
#include "app/VLDPaletteOrder.h"
#include "app/VLDPanelArrangement.h"
#include "app/VLDPendingWindowShade.h"
#include "app/VLDShellPanelHooks.h"
#include "app/VLDToolbarLayoutCommands.h"
#include "app/ui/VLDLivePanels.h"
#include "app/ui/VLDQtWindowServer.h"
#include "panels/PanelHandRollHooks.h"
#include "tools/VLDPaletteBridge.h"

#include <QObject>

class VLDAppDelegate;
class VLDShellActionRouter;

// The palettes' arrangement in the running program: their stacking and cycling, the window shades, the
// palette and toolbar layouts and hiding, the capture of the panel states and their restore at launch, wired
// to the View menu's commands and to the application's activation. Main thread only.
class VLDPaletteArrangementShell : public QObject,
                                   private VLDPaletteLayoutHooks,
                                   private VLDToolbarLayoutHooks,
                                   private VLDShellPanelHooks,
                                   private PanelHandRollHooks {
public:
    explicit VLDPaletteArrangementShell(VLDAppDelegate& delegate);
    ~VLDPaletteArrangementShell() override;

    // Performs the View menu's palette commands and fills its recent-layouts submenu.
    void installCommands(VLDShellActionRouter& router);
    // Shows the panels and palettes as the stored panel states left them, stacked as they were.
    void restorePanels();

    VLDPaletteOrder& paletteOrder() { return order; }
    VLDPendingWindowShade& pendingWindowShade() { return shade; }
    VLDPaletteLayoutCommands& layoutCommands() { return commands; }
    VLDToolbarLayoutCommands& toolbarCommands() { return toolbars; }
    VLDLivePanels& livePanels() { return panels; }

private:
    // What the layout commands ask of the application.
    void recordPersistentOpenDirectories() override;
    platform::PlistValue openLibsArray() const override;
    void alert(const platform::ErrorInfo& error) override;
    void enqueuePrepareMenus() override;
    void panelsRearranged() override;
    std::int64_t now() const override;
    VLDWindowToolbar* mainDrawingToolbar() const override;
    // What the application delegate asks of the arrangement.
    void grabPanelStates(VLDPanelStates& record) override;
    void prepareRecentLayoutsMenu() override;
    void prepareRecentToolbarsMenu() override;
    // Showing or rolling a panel by hand ends the window-shade command in force.
    void panelRolledByHand() override;

    VLDAppDelegate& delegate;
    VLDQtWindowServer server;
    VLDPaletteOrder order{server};
    VLDLivePanels panels{server, order};
    VLDPanelArrangement arrangement{panels};
    VLDPendingWindowShade shade{&panels};
    VLDPaletteLayoutCommands commands;
    VLDToolbarLayoutCommands toolbars;
    // Nothing is captured before the panels stand where they were.
    bool panelsRestored = false;
};

// What the menus ask of the palettes, with the hidden palettes and the window shade in force answered
// by the arrangement.
class VLDShellPaletteBridge : public VLDPaletteBridge {
public:
    VLDShellPaletteBridge(MenusInstaller installOnMenus, VLDPaletteArrangementShell& shell)
        : VLDPaletteBridge(std::move(installOnMenus)), shell(shell) {}
    bool hiddenPalettes() const override { return shell.layoutCommands().hiddenPalettes(); }
    std::int32_t windowShadePending() const override {
        return shell.pendingWindowShade().windowShadePending();
    }

private:
    VLDPaletteArrangementShell& shell;
};
