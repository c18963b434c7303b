#pragma once

// Whether the panels' shared window is showing, as the panel framework answers it; while none is installed
// no panel window counts as showing, since none can show without the framework.
class SharedPanelVisibleHooks {
public:
    virtual ~SharedPanelVisibleHooks() = default;
    virtual bool sharedPanelVisible() const = 0;
};

// Main thread only; null uninstalls.
void installSharedPanelVisibleHooks(SharedPanelVisibleHooks* hooks);
