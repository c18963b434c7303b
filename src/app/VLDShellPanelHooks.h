#pragma once

class VLDPanelStates;

// The palettes' and panels' arrangement.
class VLDShellPanelHooks {
public:
    // Captures the live panels (front-to-back order included) into record.
    virtual void grabPanelStates(VLDPanelStates& record) = 0;
    virtual void prepareRecentLayoutsMenu() = 0;
    virtual void prepareRecentToolbarsMenu() = 0;

protected:
    ~VLDShellPanelHooks() = default;
};
