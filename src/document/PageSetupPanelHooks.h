#pragma once

class VLDDeferredSyncTarget;

// What a drawing and its window ask of the page setup and page layout panels, which live above them: a
// print that ran may have changed what both show, and a change of canvas margin shows in the page layout
// panel. The application installs it at start-up.
struct PageSetupPanelHooks {
    // The page setup panel to bring up to date; null while there is none.
    VLDDeferredSyncTarget* (*panel)() = nullptr;
    // The page layout panel to bring up to date; null while there is none.
    VLDDeferredSyncTarget* (*pagesPanel)() = nullptr;
};

// Main thread only; default hooks uninstall.
void installPageSetupPanelHooks(PageSetupPanelHooks hooks);
// Every entry null while none is installed: then no panel is brought up to date.
const PageSetupPanelHooks& pageSetupPanelHooks();
