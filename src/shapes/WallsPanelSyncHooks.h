#pragma once

// Brings the walls panel up to date after a wall's knob drag, as the panel layer does it; while none is
// installed no panel is synced.
class WallsPanelSyncHooks {
public:
    virtual ~WallsPanelSyncHooks() = default;
    virtual void syncWallsPanel() = 0;
};

// Main thread only; null uninstalls.
void installWallsPanelSyncHooks(WallsPanelSyncHooks* hooks);
