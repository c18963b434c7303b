#pragma once

class VLDDeferredSyncTarget;

// What a drawing asks of the page setup panel, which lives above the documents: a print that ran may
// have changed the paper the panel shows. The application installs it at start-up.
struct PageSetupPanelHooks {
    // The panel to bring up to date; null while there is none.
    VLDDeferredSyncTarget* (*panel)() = nullptr;
};

// Main thread only; default hooks uninstall.
void installPageSetupPanelHooks(PageSetupPanelHooks hooks);
// Every entry null while none is installed: then no panel is brought up to date.
const PageSetupPanelHooks& pageSetupPanelHooks();
