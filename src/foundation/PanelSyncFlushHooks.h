#pragma once

// Runs after every flush of the application's deferred panel sync queue, whether or not anything was
// pending (the page preview's redraw check), as the application installs it; while none is installed
// nothing runs after a flush.
class PanelSyncFlushHooks {
public:
    virtual ~PanelSyncFlushHooks() = default;
    virtual void panelSyncFlushed() = 0;
};

// Main thread only; null uninstalls.
void installPanelSyncFlushHooks(PanelSyncFlushHooks* hooks);
