#pragma once

#include <memory>

class CanvasDistributeHooks;
class VLDDocumentWindowController;

// Makes a drawing window's edge-spacing sheet at its first use, as the application makes it; while none is
// installed the window has no such sheet.
class DistributePanelHooks {
public:
    virtual ~DistributePanelHooks() = default;
    // Null when the window has no drawing to space.
    virtual std::unique_ptr<CanvasDistributeHooks>
    makeDistributePanel(VLDDocumentWindowController& controller) = 0;
};

// Main thread only; null uninstalls.
void installDistributePanelHooks(DistributePanelHooks* hooks);
