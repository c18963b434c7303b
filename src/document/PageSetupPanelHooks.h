#pragma once

class VLDDeferredSyncTarget;

// What a drawing and its window ask of the page setup and page layout panels, which live above them: a
// print that ran may have changed what both show, and a change of canvas margin shows in the page layout
// panel. The application installs it at start-up.
class PageSetupPanelHooks {
public:
    virtual ~PageSetupPanelHooks() = default;
    // The page setup panel to bring up to date; null while there is none.
    virtual VLDDeferredSyncTarget* pageSetupPanel() const = 0;
    // The page layout panel to bring up to date; null while there is none.
    virtual VLDDeferredSyncTarget* pagesPanel() const = 0;
};

// Main thread only; null uninstalls.
void installPageSetupPanelHooks(PageSetupPanelHooks* hooks);
// Null while none is installed: then no panel is brought up to date.
PageSetupPanelHooks* pageSetupPanelHooks();
