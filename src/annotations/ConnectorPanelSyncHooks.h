#pragma once

// Lets the connector panel, while it shows, read the radius a corner knob drag set, as the panel layer
// does it; while none is installed no panel is synced.
class ConnectorPanelSyncHooks {
public:
    virtual ~ConnectorPanelSyncHooks() = default;
    virtual void syncConnectorPanel() = 0;
};

// Main thread only; null uninstalls.
void installConnectorPanelSyncHooks(ConnectorPanelSyncHooks* hooks);
